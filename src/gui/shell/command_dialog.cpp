#include "gui/shell/command_dialog.h"

#include <QComboBox>
#include <QPushButton>

#include <stdexcept>

#include "core/chart/input_fields.h"
#include "core/commands.h"
#include "gui/shell/command_runner.h"

namespace zelmar::gui {
namespace {

const InputField& field_of(const FieldBox& box) {
  for (const InputField& f : input_fields())
    if ((f.needs & box.needs) && (box.cell ? f.cell == box.cell : f.option == box.option)) return f;
  throw std::logic_error("a dialog's box names no field");
}

}  // namespace

CommandDialog::CommandDialog(const DialogSpec& spec, const Command& command, CommandRunner& runner,
                             const std::filesystem::path& workbook)
    : spec_(spec), command_(command), runner_(runner) {
  build_form(this, spec.form);
  CommandInputs defaults;
  set_depth_scale(defaults, runner.scale());
  for (const FieldBox& box : spec.fields) set_text(this, box.box, qstring(field_of(box).member(defaults)));
  if (spec.scale_box) {
    auto* choice = findChild<QComboBox*>(control_name(Kind::ComboBox, spec.scale_box));
    Q_ASSERT(choice);
    for (const DepthScale& s : depth_scales()) {
      choice->addItem(qstring(s.label));
      if (s == runner.scale()) choice->setCurrentIndex(choice->count() - 1);
    }
  }
  if (spec.prepare) spec.prepare(*this, workbook);
  auto* run = findChild<QPushButton*>(control_name(Kind::Button, spec.button));
  Q_ASSERT(run);
  connect(run, &QPushButton::clicked, this, &CommandDialog::generate);
}

CommandInputs CommandDialog::inputs() const {
  CommandInputs in;
  for (const FieldBox& box : spec_.fields) field_of(box).member(in) = text_of(this, box.box).toStdString();
  if (spec_.collect) spec_.collect(*this, in);
  return in;
}

void CommandDialog::generate() {
  if (spec_.scale_box) {
    const auto* choice = findChild<QComboBox*>(control_name(Kind::ComboBox, spec_.scale_box));
    runner_.set_scale(*find_depth_scale(choice->currentText().toStdString()));
  }
  if (runner_.run(command_, inputs(), this)) close();
}

}  // namespace zelmar::gui
