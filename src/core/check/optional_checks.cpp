#include <string>

#include "core/check/finding_list.h"
#include "core/check/interval_checks.h"
#include "core/column/cell_rules.h"
#include "core/base/error.h"
#include "core/column/description_column.h"
#include "core/column/grade_text.h"
#include "core/lithology/user_patterns.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"

namespace zelmar::check {
namespace {

/// Every rock name has a pattern.
void check_rocks(const Workbook& workbook, const FoundColumn& column, const PatternLibrary& library,
                 FindingList& findings) {
  RockMatches matches(library);
  for (int row = workbook.sheet(column.sheet).first_data_row(); row <= workbook.sheet(column.sheet).last_row(); ++row) {
    const CellValue cell = workbook.cell(column.sheet, row, column.column);
    if (const std::string problem = cell_problem(cell); !problem.empty()) {
      findings.error(column.sheet, row, column.column, problem);
      continue;
    }
    if (cell.holds_text() && !matches.of(cell.as_text()))
      findings.warning(column.sheet, row, column.column,
                       "岩性没有对应的花纹：柱状图上这一层不画花纹。" + missing_pattern_advice(library, cell.as_text()));
  }
}

/// No description runs below its layer at the chart's usual scale.
void check_descriptions(const Workbook& workbook, const FoundColumn& column, FindingList& findings) {
  bool readable = true;
  for (int row = workbook.sheet(column.sheet).first_data_row(); row <= workbook.sheet(column.sheet).last_row(); ++row)
    if (const std::string problem = cell_problem(workbook.cell(column.sheet, row, column.column)); !problem.empty()) {
      findings.error(column.sheet, row, column.column, problem);
      readable = false;
    }
  const DepthScale& scale = default_depth_scale();
  std::vector<int> overflowing;
  try {
    if (readable) overflowing = layout_descriptions(workbook, column, scale, [](const DescriptionLine&) {});
  } catch (const Error&) {
    return;  // a depth that is no number: its own finding says so
  }
  for (int row : overflowing)
    findings.warning(column.sheet, row, column.column,
                     "岩矿芯描述比本层长（" + std::string(scale.label) + "）：延伸到下一层，下面各层的描述随之下移");
}

void check_grades(const Workbook& workbook, const ResolvedColumns& columns, FindingList& findings) {
  const int sheet = static_cast<int>(SheetKind::Samples);
  for (const FoundColumn& grade : columns.grades())
    for (int row = workbook.sheet(sheet).first_data_row(); row <= workbook.sheet(sheet).last_row(); ++row) {
      const CellValue cell = workbook.cell(sheet, row, grade.column);
      if (const std::string problem = cell_problem(cell); !problem.empty())
        findings.error(sheet, row, grade.column, problem);
      else if (!grade_text(cell))
        findings.error(sheet, row, grade.column,
                       grade.heading + "不是数字，也不是“<0.01”“—”“未检出”这样的常用记法：生成分析结果时会出错");
    }
  for (const FoundColumn& extra : columns.extra_grades())
    findings.warning(sheet, workbook.sheet(sheet).layout().heading_row, extra.column,
                     "分析项目超过五个：柱状图只有五个分析结果栏（第23至27栏），这一列不画出");
}

}  // namespace

void check_optional_columns(const Workbook& workbook, const std::filesystem::path& patterns, FindingList& findings) {
  const ResolvedColumns columns(workbook);
  if (const FoundColumn* rock = columns.find(SheetKind::Layers, Role::Lithology))
    check_rocks(workbook, *rock, pattern_library(patterns), findings);
  if (const FoundColumn* text = columns.find(SheetKind::Layers, Role::Description))
    check_descriptions(workbook, *text, findings);
  check_grades(workbook, columns, findings);
}

}  // namespace zelmar::check
