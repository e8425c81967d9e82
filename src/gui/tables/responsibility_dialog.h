#pragma once

#include "gui/shell/command_dialog.h"

namespace zelmar::gui {

/// The responsibility dialog Form1: the sign-off block as a grid of 22 cells and the final
/// hole depth. Command3 writes "责任表.wat" and "责任表.wal".
class ResponsibilityDialog : public CommandDialog {
  Q_OBJECT
 public:
  ResponsibilityDialog(const Command& command, CommandRunner& runner);

 protected:
  CommandInputs inputs() const override;
};

}  // namespace zelmar::gui
