#include "core/workbook/cell_origins.h"

#include "core/workbook/workbook.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {

std::string TablePlace::column_text() const {
  if (heading.empty()) return {};
  if (column > 0) return "“" + heading + "”";
  return computed ? "算出的“" + heading + "”" : "“" + heading + "”（表中没有这一列）";
}

std::string TablePlace::text() const {
  if (line <= 0) return table + (column > 0 ? "，“" + heading + "”列" : "");
  std::string s = table + " 第" + std::to_string(line) + "行";
  if (heading.empty()) return s;
  return s + "，" + (column > 0 ? "“" + heading + "”列" : column_text());
}

ErrorPlace TablePlace::error_place() const { return ErrorPlace::of_cell(file, sheet, line, column); }

std::optional<TablePlace> table_place(const Workbook& workbook, int sheet, int row, int column) {
  if (const CellOrigins* origins = workbook.origins()) return origins->place(sheet, row, column);
  return std::nullopt;
}

std::string cell_place(const Workbook& workbook, int sheet, int row, int column) {
  if (const auto p = table_place(workbook, sheet, row, column)) return p->text();
  return cell_place(workbook.name(), sheet, row, column);
}

std::string cell_place(const Workbook& workbook, int sheet, int row, int column, std::string_view heading) {
  if (const auto p = table_place(workbook, sheet, row, column)) return p->text();
  return cell_place(workbook.name(), sheet, row, column, heading);
}

ErrorPlace cell_error_place(const Workbook& workbook, int sheet, int row, int column) {
  if (const auto p = table_place(workbook, sheet, row, column)) return p->error_place();
  return ErrorPlace::of_cell(workbook.name(), sheet, row, column);
}

Error cell_error(const Workbook& workbook, int sheet, int row, int column, std::string_view what) {
  return Error(cell_place(workbook, sheet, row, column) + "：" + std::string(what), cell_error_place(workbook, sheet, row, column));
}

std::string sheet_named(const Workbook& workbook, int sheet) {
  if (const auto p = table_place(workbook, sheet, 0, 0)) return p->table;
  if (sheet == kHoleSheet || sheet > workbook.sheet_count()) return sheet_label(sheet);
  return "工作表“" + workbook.sheet(sheet).name() + "”";
}

std::string sheet_place(const Workbook& workbook, int sheet) {
  if (const auto p = table_place(workbook, sheet, 0, 0)) return p->table;
  return "钻孔工作簿 " + workbook.name() + "，" + sheet_named(workbook, sheet);
}

std::string row_named(const Workbook& workbook, int sheet, int row) {
  if (const auto p = table_place(workbook, sheet, row, 0); p && p->line > 0) return "第" + std::to_string(p->line) + "行";
  return "第" + std::to_string(row) + "行";
}

std::string row_place(const Workbook& workbook, int sheet, int row) {
  if (const auto p = table_place(workbook, sheet, row, 0)) return p->text();
  return "第" + std::to_string(sheet) + "个工作表第" + std::to_string(row) + "行";
}

std::string column_named(const Workbook& workbook, int sheet, int column) {
  if (const auto p = table_place(workbook, sheet, 1, column); p && !p->heading.empty()) return p->column_text() + (p->column > 0 ? "列" : "");
  return column_letter(column) + "列";
}

}  // namespace zelmar
