#include "core/hole/hole_sheet.h"

#include "core/column/cell_rules.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/base/numbers.h"
#include "core/workbook/workbook.h"
#include "core/workbook/workbook_schema.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace {

constexpr int kLabelColumn = 1, kValueColumn = 2;

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// A hole-sheet cell as a dialog would hold it: a date as its number format shows it.
std::string cell_text(const CellValue& cell) {
  if (cell.holds_number()) return format_double(cell.as_number());
  return std::string(trimmed(cell.date_as_shown()));
}

/// The figure of a depth cell: empty cells and anything that is no depth give nothing.
std::optional<double> depth_at(const Workbook& workbook, int sheet, int row, int column) {
  const CellValue cell = workbook.cell(sheet, row, column);
  if (cell.is_empty() || !cell_problem(cell).empty()) return std::nullopt;
  return cell_depth(cell);
}

std::optional<WorkbookDepth> last_depth(const Workbook& workbook, SheetKind kind, DepthSource source) {
  const int sheet = static_cast<int>(kind);
  if (workbook.sheet_count() < sheet) return std::nullopt;
  const int row = workbook.sheet(sheet).last_row();
  if (row < workbook.sheet(sheet).first_data_row()) return std::nullopt;
  const int column = column_of(kind, Role::To);
  const auto depth = depth_at(workbook, sheet, row, column);
  if (!depth) return std::nullopt;
  return WorkbookDepth{format_double(*depth), source, sheet, row, column};
}

}  // namespace

std::vector<HoleSheetRow> hole_sheet_rows(const Workbook& workbook) {
  std::vector<HoleSheetRow> rows;
  const Sheet* sheet = workbook.hole_sheet();
  if (!sheet) return rows;
  for (int row = 1; row <= sheet->used_rows(); ++row) {
    const CellValue label = sheet->cell(row, kLabelColumn);
    if (label.is_empty()) continue;
    // a label the collar table of a database names otherwise is that label: "北坐标" is X
    std::string text(hole_label_of(cell_text(label)));
    if (text.empty()) continue;
    const CellValue value = sheet->cell(row, kValueColumn);
    std::string problem = cell_problem(value);
    rows.push_back({row, std::move(text), problem.empty() ? cell_text(value) : std::string(), std::move(problem)});
  }
  return rows;
}

std::string hole_sheet_id(const Workbook& workbook) {
  for (const HoleSheetRow& r : hole_sheet_rows(workbook))
    if (is_hole_id_heading(r.label) && !r.value.empty()) return r.value;
  return {};
}

std::optional<WorkbookDepth> workbook_depth(const Workbook& workbook) {
  for (const HoleSheetRow& r : hole_sheet_rows(workbook))
    if (r.label == kDepthLabel && !r.value.empty())
      return WorkbookDepth{r.value, DepthSource::HoleSheet, kHoleSheet, r.row, kValueColumn};
  if (auto layer = last_depth(workbook, SheetKind::Layers, DepthSource::LastLayer)) return layer;
  return last_depth(workbook, SheetKind::Runs, DepthSource::LastRun);
}

std::optional<double> last_layer_depth(const Workbook& workbook) {
  const auto d = last_depth(workbook, SheetKind::Layers, DepthSource::LastLayer);
  return d ? read_decimal(d->depth) : std::nullopt;
}

std::optional<double> last_run_depth(const Workbook& workbook) {
  const auto d = last_depth(workbook, SheetKind::Runs, DepthSource::LastRun);
  return d ? read_decimal(d->depth) : std::nullopt;
}

WorkbookFields workbook_fields(const Workbook& workbook) {
  WorkbookFields given;
  for (const HoleSheetRow& r : hole_sheet_rows(workbook)) {
    if (!r.problem.empty() && is_hole_label(r.label))
      throw cell_error(workbook, kHoleSheet, r.row, kValueColumn, r.problem);
    if (r.value.empty() || r.label == kDepthLabel) continue;
    if (r.label == kScaleLabel) {
      given.scale = find_depth_scale(r.value);
      if (!given.scale)
        throw cell_error(workbook, kHoleSheet, r.row, kValueColumn,
                         "比例尺“" + r.value + "”不是本图的深度比例尺，应为 " + depth_scale_names());
      continue;
    }
    for (const InputField& field : input_fields())
      if (field.takes(r.label)) given.fields.emplace_back(&field, r.value);
  }
  if (const auto depth = workbook_depth(workbook)) {
    if (depth->source == DepthSource::HoleSheet && !read_decimal(depth->depth))
      throw cell_error(workbook, kHoleSheet, depth->row, depth->column, "终孔孔深“" + depth->depth + "”不是数字");
    for (const InputField& field : input_fields())
      if (field.takes(kDepthLabel)) given.fields.emplace_back(&field, depth->depth);
  }
  return given;
}

void fill_from_workbook(ChartFields& inputs, const Workbook& workbook) {
  const WorkbookFields given = workbook_fields(workbook);
  if (given.scale) set_depth_scale(inputs, *given.scale);
  for (const auto& [field, value] : given.fields) field->member(inputs) = value;
}

}  // namespace zelmar
