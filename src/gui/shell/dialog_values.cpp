#include "gui/shell/dialog_values.h"

#include <system_error>

#include "core/commands.h"
#include "core/error.h"
#include "core/hole/hole_sheet.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"
#include "gui/shell/workspace.h"

namespace zelmar::gui {

CommandInputs dialog_start(const Workspace& workspace, const std::filesystem::path& workbook, const Workbook* read,
                           const DepthScale& scale) {
  CommandInputs inputs;
  set_depth_scale(inputs, scale);
  const auto remembered = workspace.remembered(workbook);
  for (const InputField& field : input_fields())
    if (auto it = remembered.find(field_key(field)); it != remembered.end()) field.member(inputs) = it->second;
  if (!read) return inputs;
  const WorkbookFields given = workbook_fields(*read);
  if (given.scale) set_depth_scale(inputs, *given.scale);
  for (const auto& [field, value] : given.fields) field->member(inputs) = value;
  return inputs;
}

CommandInputs dialog_start(const Workspace& workspace, const std::filesystem::path& workbook, const DepthScale& scale) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(workbook, ec)) try {
      const Workbook read = load_workbook(workbook);
      return dialog_start(workspace, workbook, &read, scale);
    } catch (const Error&) {
      // the dialogs open all the same; the workbook's own commands name what is wrong with it
    }
  return dialog_start(workspace, workbook, nullptr, scale);
}

}  // namespace zelmar::gui
