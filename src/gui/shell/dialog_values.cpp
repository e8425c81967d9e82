#include "gui/shell/dialog_values.h"

#include <system_error>

#include "core/commands.h"
#include "core/error.h"
#include "core/hole/hole_sheet.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"
#include "gui/shell/workspace.h"

namespace zelmar::gui {

std::string field_key(const InputField& field) {
  if (field.option.empty()) return (field.needs & kNeedsSignOff ? "cell" : "analysis") + std::to_string(field.cell);
  return std::string(field.option.substr(field.option.find_first_not_of('-')));
}

CommandInputs dialog_start(const Workspace& workspace, const std::filesystem::path& workbook, const DepthScale& scale) {
  CommandInputs inputs;
  set_depth_scale(inputs, scale);
  const auto remembered = workspace.remembered(workbook);
  for (const InputField& field : input_fields())
    if (auto it = remembered.find(field_key(field)); it != remembered.end()) field.member(inputs) = it->second;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(workbook, ec)) return inputs;
  try {
    const WorkbookFields given = workbook_fields(load_workbook(workbook));
    if (given.scale) set_depth_scale(inputs, *given.scale);
    for (const auto& [field, value] : given.fields) field->member(inputs) = value;
  } catch (const Error&) {
    // the dialogs open all the same; the workbook's own commands name what is wrong with it
  }
  return inputs;
}

}  // namespace zelmar::gui
