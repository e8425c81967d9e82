#include "core/run/workbook_summary.h"

#include <algorithm>

#include "core/input_fields.h"
#include "core/commands.h"
#include "core/hole/hole_sheet.h"
#include "core/sheets/survey_sheets.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

std::string joined(const std::vector<std::string>& items, const char* between) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : between) + item;
  return text;
}

std::string count(const char* what, int rows) {
  return std::string(what) + " " + (rows < 0 ? std::string("（无此工作表）") : std::to_string(rows));
}

}  // namespace

int data_rows(const Workbook& workbook, int sheet) {
  if (sheet > workbook.sheet_count()) return -1;
  const Sheet& s = workbook.sheet(sheet);
  return std::max(s.last_row() - s.first_data_row() + 1, 0);
}

WorkbookSummary summarize_workbook(const Workbook& workbook) {
  WorkbookSummary s;
  s.runs = data_rows(workbook, 1);
  s.layers = data_rows(workbook, 2);
  s.samples = data_rows(workbook, 3);
  for (const auto& [field, value] : workbook_fields(workbook).fields)
    if (field->key == FieldKey::Title) s.title = value;
  if (const auto depth = workbook_depth(workbook)) s.depth = depth->depth;
  const ResolvedColumns columns(workbook);
  for (const FoundColumn& grade : columns.grades()) s.grades.push_back(grade.heading);
  for (const Command& c : commands()) {
    if (!c.has_columns || workbook.sheet_count() < c.sheets) continue;
    std::string name(c.lacks);
    if (c.id == "analyses" && !s.grades.empty()) name += "（" + joined(s.grades, "、") + "）";
    (c.has_columns(columns) ? s.present : s.absent).push_back(name);
  }
  (workbook.hole_sheet() ? s.present : s.absent).push_back(std::string(kHoleSheetName) + "工作表");
  const auto survey = read_survey_sheets(workbook, survey_depth_limit({}, s.depth), throwing_sink(workbook));
  (survey && survey->check_sheet ? s.present : s.absent).push_back("孔深检查工作表");
  (survey && survey->deviation_sheet ? s.present : s.absent).push_back("测斜工作表");
  return s;
}

std::string summary_text(const WorkbookSummary& s) {
  std::string text = "钻孔：" + (s.title.empty() ? std::string("（工作簿未给出标题）") : s.title) + "\n";
  text += "终孔孔深：" + (s.depth.empty() ? std::string("（工作簿未给出）") : s.depth + " m") + "\n";
  text += count("回次", s.runs) + "，" + count("分层", s.layers) + "，" + count("样品", s.samples);
  if (!s.present.empty()) text += "\n有：" + joined(s.present, "、");
  if (!s.absent.empty()) text += "\n无：" + joined(s.absent, "、");
  return text;
}

}  // namespace zelmar
