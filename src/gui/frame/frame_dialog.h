#pragma once

#include "gui/shell/command_dialog.h"

namespace zelmar::gui {

/// The frame dialog Form3: the hole header of the chart. Command1 takes the HoleHeader of its
/// fields and writes "图框.wat" and "图框.wal".
class FrameDialog : public CommandDialog {
  Q_OBJECT
 public:
  FrameDialog(const Command& command, CommandRunner& runner);

 protected:
  CommandInputs inputs() const override;
};

}  // namespace zelmar::gui
