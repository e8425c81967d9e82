#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/chart/depth_scale.h"
#include "core/exchange/exchange_value.h"
#include "core/exchange/exchange_writer.h"
#include "core/workbook/workbook.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {

/// What is wrong with a cell that no figure can come from: a formula's error result ("公式结果为
/// 错误值 #DIV/0!") or no stored result, a number that is not finite; empty for every other cell.
std::string cell_problem(const CellValue& cell);

/// A cell that a command draws from: its value, or Error naming the cell when it is a formula
/// whose result is an error or was not saved, or a number that is not finite.
CellValue used_cell(const Workbook& workbook, int sheet, int row, int column);

/// The depth a cell holds in metres: a number, a text that reads as a decimal number, or 0 for
/// an empty cell; nothing for any other text or kind.
std::optional<double> cell_depth(const CellValue& cell);

/// The y of a depth cell at the depth scale: a double for a number or a numeric text, the
/// integer 0 for an empty cell. Any other cell, and a depth whose y lies beyond the drawing's
/// range (kDrawingLimit), throws Error naming the workbook, sheet, row and column.
ExchangeValue depth_y(const Workbook& workbook, int sheet, int row, int column, const DepthScale& scale);

/// A cell under the pattern "0" (decimals 0) or "0.00" (decimals 2): a number, or a text that
/// reads as one, formatted; any other text unchanged; an empty cell the empty text.
std::string pattern_text(const CellValue& cell, int decimals);
/// The same, appended to `out`.
void append_pattern_text(std::string& out, const CellValue& cell, int decimals);

/// The text style of a figure written at x in a column whose right rule is at `right`: as given,
/// or, when `fit` is set and the text would run past the rule, the same height with a width
/// that fits (at most two decimals).
TextStyle fitted_style(const TextStyle& style, double x, double right, const ExchangeValue& text, bool fit);
/// The same for a text as the row shows it.
TextStyle fitted_style(const TextStyle& style, double x, double right, std::string_view shown, bool fit);

}  // namespace zelmar
