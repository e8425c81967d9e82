#pragma once

#include <QWidget>

#include <filesystem>
#include <span>
#include <string_view>

#include "gui/shell/form_layout.h"

namespace zelmar {
struct Command;
struct CommandInputs;
struct InputField;
}  // namespace zelmar

namespace zelmar::gui {

class CommandRunner;

/// Which text box of a dialog holds which field of the core's field table: the field of the
/// command's needs with this option, or the sign-off block's cell TextN.
struct FieldBox {
  int box;
  unsigned needs;
  std::string_view option;
  int cell = 0;
};

/// A dialog of one command: its window, its button, its fields and, when it has one, the choice
/// box of the depth scale (ComboN).
struct DialogSpec {
  const FormSpec& form;
  int button;
  std::span<const FieldBox> fields;
  int scale_box = 0;
  /// Fills the dialog from the drilling workbook when it opens; null for a dialog that does not.
  void (*prepare)(QWidget& dialog, const std::filesystem::path& workbook) = nullptr;
  /// Adds what the dialog's other boxes hold to the inputs; null for none.
  void (*collect)(const QWidget& dialog, CommandInputs& inputs) = nullptr;
};

/// A dialog whose one button runs its command: the button collects the fields, runs the
/// command into the current folder, shows its completion text and closes the dialog. When the
/// command fails the error is shown and the dialog stays open with what was typed. The fields
/// start with the core's defaults (at the runner's depth scale).
class CommandDialog : public QWidget {
  Q_OBJECT
 public:
  /// `workbook` is the drilling workbook a dialog with `prepare` fills itself from.
  CommandDialog(const DialogSpec& spec, const Command& command, CommandRunner& runner,
                const std::filesystem::path& workbook = {});

  /// The dialog's fields as the command takes them.
  CommandInputs inputs() const;

 private:
  void generate();

  const DialogSpec& spec_;
  const Command& command_;
  CommandRunner& runner_;
};

/// The three dialogs: the frame (Form3), the responsibility table (Form1) and the depth-check
/// and deviation tables (Form4).
const DialogSpec& frame_dialog();
const DialogSpec& responsibility_dialog();
const DialogSpec& depth_check_dialog();

}  // namespace zelmar::gui
