#include "gui/shell/dialog_values.h"

#include <stdexcept>
#include <system_error>

#include "core/commands.h"
#include "core/base/error.h"
#include "core/hole/hole_sheet.h"
#include "core/sheets/survey_sheets.h"
#include "core/tables/chart_blocks.h"
#include "core/workbook/resolved_columns.h"
#include "gui/shell/workspace.h"

namespace zelmar::gui {
namespace {

/// The grids' cells with their keys, in order.
template <typename Grid, typename Visit>
void each_cell(Grid& grid, Visit visit) {
  const auto rows = [&](auto& cells, bool deviations) {
    for (std::size_t r = 0; r < cells.size(); ++r)
      for (std::size_t c = 0; c < cells[r].size(); ++c) visit(survey_grid_key(deviations, r + 1, c + 1), cells[r][c]);
  };
  rows(grid.checks, false);
  rows(grid.deviations, true);
  visit(std::string("grid.method"), grid.method);
}

}  // namespace

void remember_grid(const SurveyGrid& grid, std::map<std::string, std::string>& values) {
  each_cell(grid, [&](const std::string& key, const std::string& cell) { values[key] = cell; });
}

std::optional<SurveyGrid> remembered_grid(const std::map<std::string, std::string>& values) {
  SurveyGrid grid;
  bool any = false;
  each_cell(grid, [&](const std::string& key, std::string& cell) {
    if (auto it = values.find(key); it != values.end()) cell = it->second;
    any = any || !cell.empty();
  });
  if (!any) return std::nullopt;
  return grid;
}

std::string scale_text_key() {
  for (const InputField& field : input_fields())
    if ((field.needs & kNeedsSignOff) && field.cell == kScaleCell) return field_key(field);
  throw std::logic_error("the sign-off block has no scale cell");
}

void change_scale(CommandInputs& inputs, const DepthScale& scale) {
  if (scale.label != inputs.scale.label) inputs.sign_off.cell(kScaleCell) = std::string(scale.sign_off);
  inputs.scale = scale;
}

CommandInputs dialog_start(const Workspace& workspace, const Workbook* read, const DepthScale& scale) {
  CommandInputs inputs;
  set_depth_scale(inputs, scale);
  const auto remembered = workspace.remembered(workspace.hole());
  for (const InputField& field : input_fields())
    if (auto it = remembered.find(field_key(field)); it != remembered.end()) field.member(inputs) = it->second;
  if (const auto at = remembered.find(kScaleTextScaleKey); at == remembered.end() || at->second != scale.label)
    inputs.sign_off.cell(kScaleCell) = std::string(scale.sign_off);  // typed at another scale, or before one was kept
  inputs.depth_tables.grid = remembered_grid(remembered);
  if (!read) return inputs;
  try {
    const auto own = workbook_depth(*read);
    if (read_survey_sheets(*read, survey_depth_limit(inputs.depth_tables.depth, own ? own->depth : std::string()),
                           throwing_sink(*read)))
      inputs.depth_tables.grid.reset();  // the workbook's own values win
  } catch (const Error&) {
    // the depth tables say what is wrong with the sheets
  }
  try {
    // the grade headings the workbook's grade columns give, as 全部生成 takes them
    if (auto headings = workbook_grade_headings(ResolvedColumns(*read))) inputs.frame.analyses = *headings;
  } catch (const Error&) {
    // the frame and the analyses name what is wrong with the columns
  }
  const WorkbookFields given = workbook_fields(*read);
  if (given.scale) change_scale(inputs, *given.scale);
  for (const auto& [field, value] : given.fields) field->member(inputs) = value;
  return inputs;
}

}  // namespace zelmar::gui
