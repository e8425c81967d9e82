#include "gui/shell/dialog_values.h"

#include <system_error>

#include "core/commands.h"
#include "core/error.h"
#include "core/hole/hole_sheet.h"
#include "core/database/drillhole_database.h"
#include "core/workbook/read_workbook.h"
#include "gui/shell/workspace.h"

namespace zelmar::gui {

CommandInputs dialog_start(const Workspace& workspace, const Workbook* read, const DepthScale& scale) {
  CommandInputs inputs;
  set_depth_scale(inputs, scale);
  const auto remembered = workspace.remembered(workspace.hole());
  for (const InputField& field : input_fields())
    if (auto it = remembered.find(field_key(field)); it != remembered.end()) field.member(inputs) = it->second;
  if (!read) return inputs;
  const WorkbookFields given = workbook_fields(*read);
  if (given.scale) set_depth_scale(inputs, *given.scale);
  for (const auto& [field, value] : given.fields) field->member(inputs) = value;
  return inputs;
}

CommandInputs dialog_start(const Workspace& workspace, const DepthScale& scale) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(workspace.workbook(), ec) || workspace.database_hole()) try {
      const Workbook read = load_hole(workspace.workbook(), workspace.database_hole());
      return dialog_start(workspace, &read, scale);
    } catch (const Error&) {
      // the dialogs open all the same; the workbook's own commands name what is wrong with it
    }
  return dialog_start(workspace, nullptr, scale);
}

}  // namespace zelmar::gui
