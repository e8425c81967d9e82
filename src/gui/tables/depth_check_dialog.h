#pragma once

#include "gui/shell/command_dialog.h"

namespace zelmar::gui {

/// The depth-check dialog Form4: the hole-depth checks and the deviation surveys as grids of
/// sample values, and the final hole depth, the only field that is written. Command1 writes
/// "孔深孔斜.wat" and "孔深孔斜.wal".
class DepthCheckDialog : public CommandDialog {
  Q_OBJECT
 public:
  DepthCheckDialog(const Command& command, CommandRunner& runner);

 protected:
  CommandInputs inputs() const override;
};

}  // namespace zelmar::gui
