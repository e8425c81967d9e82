#pragma once

#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "gui/shell/form_layout.h"
#include "gui/work/hole_cache.h"

namespace zelmar {
struct Command;
struct CommandInputs;
struct InputField;
}  // namespace zelmar

namespace zelmar::gui {

class CommandRunner;
class Workspace;

/// The fields of the core's field table that a dialog of these needs holds, each in its box.
std::vector<const InputField*> dialog_fields(unsigned needs);

/// A dialog of one command: its window, its button, its fields and, when it has one, the choice
/// box of the depth scale (ComboN).
struct DialogLayout {
  const FormSpec& form;
  int button;
  unsigned fields;  // the needs whose fields its boxes hold (dialog_fields)
  int scale_box = 0;
  /// Fills the dialog's other boxes when it opens, from the drilling workbook at `workbook` (or
  /// the hole of a database) as read, or from the inputs it starts with (dialog_start); null for
  /// a dialog that has none.
  void (*prepare)(QWidget& dialog, const std::filesystem::path& workbook, const HoleRead& read,
                  const CommandInputs& start) = nullptr;
  /// Adds what the dialog's other boxes hold to the inputs; null for none.
  void (*collect)(const QWidget& dialog, CommandInputs& inputs) = nullptr;
  int reset_button = 0;  // 恢复默认
  /// The box of a key that names none of `fields` (a value of the survey grids); 0 for none.
  int (*box_of)(const std::string& key) = nullptr;
};

/// A dialog whose button runs its command: the button collects the fields, remembers them for
/// the workbook, runs the command into the output folder, shows its completion text and closes
/// the dialog. When the command fails the error is shown, the dialog stays open with what was
/// typed and the field the error names takes the focus. The fields start as dialog_start gives
/// them; 恢复默认 puts the core's defaults back. The sign-off's 比例尺 shows the new scale when the
/// scale changes. The title and the final depth follow what is
/// typed into them in the other dialogs. Tab goes through the boxes as one reads them, Enter
/// in a box or on the button generates, Esc closes.
class CommandDialog : public QWidget {
  Q_OBJECT
 public:
  /// The current hole is read through `holes` as the dialog opens.
  CommandDialog(const DialogLayout& layout, const Command& command, CommandRunner& runner, Workspace& workspace,
                HoleCache& holes);

  /// The dialog's fields as the command takes them.
  CommandInputs inputs() const;
  /// Puts the dialog's fields (and its scale) into inputs that other dialogs filled.
  void apply_to(CommandInputs& inputs) const;
  /// Puts the seed's defaults into every field (and 1:200 into the scale; a dialog without a
  /// choice of scale keeps the chart's, and its 比例尺 shows it).
  void restore_defaults();

 private:
  void show_inputs(const CommandInputs& inputs);
  void generate();
  /// Puts the focus on the box of the field with this key (zelmar::field_key), when it has one.
  void focus_field(const std::string& key);

  const DialogLayout& layout_;
  const Command& command_;
  CommandRunner& runner_;
  Workspace& workspace_;
};

/// The three dialogs: the frame (Form3), the responsibility table (Form1) and the depth-check
/// and deviation tables (Form4).
const DialogLayout& frame_dialog();
const DialogLayout& responsibility_dialog();
const DialogLayout& depth_check_dialog();

}  // namespace zelmar::gui
