#pragma once

#include <QWidget>

#include "gui/shell/form_layout.h"

namespace zelmar {
struct Command;
struct CommandInputs;
}  // namespace zelmar

namespace zelmar::gui {

class CommandRunner;

/// A dialog whose one button runs its command: the button collects the fields, runs the
/// command into the current folder, shows its completion text and closes the dialog. When the
/// command fails the error is shown and the dialog stays open with what was typed.
class CommandDialog : public QWidget {
  Q_OBJECT
 public:
  CommandDialog(const FormSpec& form, int button, const Command& command, CommandRunner& runner);

 protected:
  /// The dialog's fields as the command takes them.
  virtual CommandInputs inputs() const = 0;
  QString field(int number) const { return text_of(this, number); }
  /// Fills a field, with the default that the core's inputs hold for it.
  void setField(int number, std::string_view text) { set_text(this, number, qstring(text)); }

 private:
  void generate();

  const Command& command_;
  CommandRunner& runner_;
};

}  // namespace zelmar::gui
