#include "gui/shell/command_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <stdexcept>

#include "core/input_fields.h"
#include "core/commands.h"
#include "core/run/run.h"
#include "gui/shell/command_runner.h"
#include "gui/shell/dialog_values.h"
#include "gui/shell/workspace.h"

namespace zelmar::gui {

std::vector<const InputField*> dialog_fields(unsigned needs) {
  std::vector<const InputField*> fields;
  for (const InputField& f : input_fields())
    if (f.needs & needs) fields.push_back(&f);
  return fields;
}

CommandDialog::CommandDialog(const DialogLayout& layout, const Command& command, CommandRunner& runner,
                             Workspace& workspace, HoleCache& holes)
    : layout_(layout), command_(command), runner_(runner), workspace_(workspace) {
  build_form(this, layout.form);
  if (layout.scale_box) {
    auto* choice = findChild<QComboBox*>(control_name(Kind::ComboBox, layout.scale_box));
    Q_ASSERT(choice);
    for (const DepthScale& s : depth_scales()) choice->addItem(qstring(s.label));
  }
  const HoleRead read = read_in_background(holes, this, workspace.workbook(), workspace.database_hole());
  const CommandInputs start = dialog_start(workspace, read.workbook.get(), runner.scale());
  show_inputs(start);
  if (layout.prepare) layout.prepare(*this, workspace.workbook(), read, start);

  for (const InputField* field : dialog_fields(layout.fields)) {
    auto* edit = findChild<QLineEdit*>(control_name(Kind::TextBox, field->box));
    const std::string key = field_key(*field);
    if (key == scale_text_key())  // the 比例尺 shows the new scale once it changes
      connect(&runner_, &CommandRunner::scaleChanged, edit, [this, edit] { edit->setText(qstring(runner_.scale().sign_off)); });
    if (!shared_field(*field)) continue;
    connect(edit, &QLineEdit::textEdited, this,
            [this, key](const QString& text) { workspace_.share(key, text, this); });
    connect(&workspace_, &Workspace::sharedValueChanged, edit,
            [this, edit, key](const QString& k, const QString& value, const QObject* from) {
              if (from != this && k.toStdString() == key) edit->setText(value);
            });
  }
  // Enter in any box generates, as the default button does
  for (QLineEdit* edit : findChildren<QLineEdit*>())
    if (!edit->isReadOnly()) connect(edit, &QLineEdit::returnPressed, this, &CommandDialog::generate);
  auto* run = findChild<QPushButton*>(control_name(Kind::Button, layout.button));
  Q_ASSERT(run);
  run->setDefault(true);
  connect(run, &QPushButton::clicked, this, &CommandDialog::generate);
  if (layout.reset_button) {
    auto* reset = findChild<QPushButton*>(control_name(Kind::Button, layout.reset_button));
    Q_ASSERT(reset);
    connect(reset, &QPushButton::clicked, this, &CommandDialog::restore_defaults);
  }
}

void CommandDialog::show_inputs(const CommandInputs& inputs) {
  CommandInputs in = inputs;
  for (const InputField* field : dialog_fields(layout_.fields)) set_text(this, field->box, qstring(field->member(in)));
  if (layout_.scale_box) {
    auto* choice = findChild<QComboBox*>(control_name(Kind::ComboBox, layout_.scale_box));
    choice->setCurrentText(qstring(inputs.scale.label));
  }
}

void CommandDialog::restore_defaults() {
  CommandInputs defaults;
  if (!layout_.scale_box) set_depth_scale(defaults, runner_.scale());  // the sign-off's 比例尺 at the chart's scale
  show_inputs(defaults);
  CommandInputs in = defaults;
  for (const InputField* field : dialog_fields(layout_.fields))
    if (shared_field(*field)) workspace_.share(field_key(*field), qstring(field->member(in)), this);
}

CommandInputs CommandDialog::inputs() const {
  CommandInputs in;
  for (const InputField* field : dialog_fields(layout_.fields)) field->member(in) = text_of(this, field->box).toStdString();
  if (layout_.collect) layout_.collect(*this, in);
  return in;
}

void CommandDialog::apply_to(CommandInputs& in) const {
  for (const InputField* field : dialog_fields(layout_.fields)) field->member(in) = text_of(this, field->box).toStdString();
  if (layout_.collect) layout_.collect(*this, in);
  if (layout_.scale_box) {
    const auto* choice = findChild<QComboBox*>(control_name(Kind::ComboBox, layout_.scale_box));
    set_depth_scale(in, *find_depth_scale(choice->currentText().toStdString()));
  }
}

void CommandDialog::generate() {
  if (layout_.scale_box) {
    const auto* choice = findChild<QComboBox*>(control_name(Kind::ComboBox, layout_.scale_box));
    runner_.set_scale(*find_depth_scale(choice->currentText().toStdString()));
  }
  std::map<std::string, std::string> values;
  CommandInputs in = inputs();
  for (const InputField* field : dialog_fields(layout_.fields)) values[field_key(*field)] = field->member(in);
  if (values.count(scale_text_key())) values[kScaleTextScaleKey] = std::string(runner_.scale().label);
  if (layout_.collect) remember_grid(in.depth_tables.grid ? *in.depth_tables.grid : SurveyGrid{}, values);
  workspace_.remember(workspace_.hole(), values);
  in.scale = runner_.scale();  // as the frame dialog last chose it
  Run run;
  run.commands = {&command_};
  run.inputs = in;
  run.inputs.workbook_path = workspace_.workbook();
  run.database_hole = workspace_.database_hole();
  if (runner_.run(std::move(run), this))
    close();
  else
    focus_field(runner_.last_error_place().field);
}

void CommandDialog::focus_field(const std::string& key) {
  if (key.empty()) return;
  int box = 0;
  for (const InputField* field : dialog_fields(layout_.fields))
    if (field_key(*field) == key) box = field->box;
  if (!box && layout_.box_of) box = layout_.box_of(key);
  if (auto* edit = box ? findChild<QLineEdit*>(control_name(Kind::TextBox, box)) : nullptr) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  }
}

}  // namespace zelmar::gui
