#include "gui/shell/command_dialog.h"

#include <QPushButton>

#include "core/commands.h"
#include "gui/shell/command_runner.h"

namespace zelmar::gui {

CommandDialog::CommandDialog(const FormSpec& form, int button, const Command& command, CommandRunner& runner)
    : command_(command), runner_(runner) {
  build_form(this, form);
  auto* run = findChild<QPushButton*>(control_name(Kind::Button, button));
  Q_ASSERT(run);
  connect(run, &QPushButton::clicked, this, &CommandDialog::generate);
}

void CommandDialog::generate() {
  if (runner_.run(command_, inputs(), this)) close();
}

}  // namespace zelmar::gui
