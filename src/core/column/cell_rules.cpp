#include "core/column/cell_rules.h"

#include <cmath>

#include "core/chart/text_width.h"
#include "core/base/error.h"
#include "core/exchange/fixed_records.h"
#include "core/base/numbers.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {

std::string cell_problem(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Number:
      if (!std::isfinite(cell.as_number())) return "数值 " + cell.shown() + " 不是有限的数";
      break;
    case CellValue::Kind::Error: return "公式结果为错误值 " + std::string(cell.as_text());
    case CellValue::Kind::NoResult: return "公式没有保存计算结果，请用 Excel、WPS 或 LibreOffice 打开并保存后再试";
    default: break;
  }
  return {};
}

CellValue used_cell(const Workbook& workbook, int sheet, int row, int column) {
  const CellValue cell = workbook.cell(sheet, row, column);
  if (const std::string problem = cell_problem(cell); !problem.empty())
    throw cell_error(workbook, sheet, row, column, problem);
  return cell;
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

ExchangeValue depth_y(const Workbook& workbook, int sheet, int row, int column, const DepthScale& scale) {
  const CellValue cell = used_cell(workbook, sheet, row, column);
  if (cell.is_empty()) return ExchangeValue::integer(0);
  const auto depth = cell_depth(cell);
  if (!depth)
    throw cell_error(workbook, sheet, row, column,
                     (cell.kind() == CellValue::Kind::Text ? "文本 " : "单元格内容 ") + cell.shown() + " 不是数字，无法确定深度" +
                         (sheet >= 1 && sheet <= 3 && workbook.sheet(sheet).layout().headings_missing
                              ? "；" + missing_headings_note(static_cast<SheetKind>(sheet))
                              : std::string()));
  const double y = scale.y(*depth);
  if (!(std::fabs(y) <= kDrawingLimit)) throw cell_error(workbook, sheet, row, column, "深度 " + cell.shown() + " 太大，图上无法画出");
  return ExchangeValue::real(y);
}

std::string pattern_text(const CellValue& cell, int decimals) {
  std::string out;
  append_pattern_text(out, cell, decimals);
  return out;
}

void append_pattern_text(std::string& out, const CellValue& cell, int decimals) {
  switch (cell.kind()) {
    case CellValue::Kind::Empty: return;
    case CellValue::Kind::Number:
    case CellValue::Kind::Boolean: append_fixed(out, cell.as_number(), decimals); return;
    case CellValue::Kind::Text:
      if (auto v = read_decimal(cell.as_text())) append_fixed(out, *v, decimals);
      else out += cell.as_text();
      return;
    default: break;
  }
  out += cell.as_text();
}

TextStyle fitted_style(const TextStyle& style, double x, double right, const ExchangeValue& text, bool fit) {
  if (!fit) return style;
  return fitted_style(style, x, right, text.kind() == ExchangeValue::Kind::Text ? text.as_text() : text.written(), fit);
}

TextStyle fitted_style(const TextStyle& style, double x, double right, std::string_view shown, bool fit) {
  if (!fit) return style;
  const double width = style.width.number();
  const double wide = text_width(shown, width);
  const double room = right - x;
  if (wide <= room || wide <= 0 || room <= 0) return style;
  TextStyle fitted = style;
  fitted.width = whole_or_real(std::floor(width * room / wide * 100) / 100);
  return fitted;
}

}  // namespace zelmar
