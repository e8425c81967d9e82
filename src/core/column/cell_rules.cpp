#include "core/column/cell_rules.h"

#include "core/error.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_schema.h"
#include "core/exchange/numbers.h"

namespace zelmar {

std::string cell_place(const Workbook& workbook, int sheet, int row, int column) {
  return "钻孔工作簿 " + workbook.name() + "，" + sheet_label(sheet) + "，第" + std::to_string(row) + "行，" +
         column_letter(column) + "列" + (column_heading(sheet, column).empty() ? std::string()
                                           : "（" + std::string(column_heading(sheet, column)) + "）");
}

std::optional<double> cell_depth(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Empty: return 0.0;
    case CellValue::Kind::Number:
    case CellValue::Kind::Boolean: return cell.as_number();
    case CellValue::Kind::Text: return read_decimal(cell.as_text());
    default: break;
  }
  return std::nullopt;
}

ExchangeValue depth_y(const Workbook& workbook, int sheet, int row, int column) {
  const CellValue cell = workbook.cell(sheet, row, column);
  if (cell.is_empty()) return ExchangeValue::integer(0);
  const auto depth = cell_depth(cell);
  if (!depth)
    throw Error(cell_place(workbook, sheet, row, column) +
                (cell.kind() == CellValue::Kind::Text ? "：文本 " : "：单元格内容 ") + cell.shown() +
                " 不是数字，无法确定深度");
  return ExchangeValue::real(-5 * *depth);
}

std::string pattern_text(const CellValue& cell, int decimals) {
  switch (cell.kind()) {
    case CellValue::Kind::Empty: return {};
    case CellValue::Kind::Number:
    case CellValue::Kind::Boolean: return format_fixed(cell.as_number(), decimals);
    case CellValue::Kind::Text:
      if (auto v = read_decimal(cell.as_text())) return format_fixed(*v, decimals);
      return std::string(cell.as_text());
    default: break;
  }
  return std::string(cell.as_text());
}

}  // namespace zelmar
