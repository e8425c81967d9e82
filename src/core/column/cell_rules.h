#pragma once

#include <optional>
#include <string>

#include "core/workbook/workbook.h"
#include "core/exchange/exchange_value.h"

namespace zelmar {

/// Where a cell is, for messages: "钻孔工作簿 PATH，第2个工作表（分层），第6行，B列".
std::string cell_place(const Workbook& workbook, int sheet, int row, int column);

/// The depth a cell holds in metres: a number, a text that reads as a decimal number, or 0 for
/// an empty cell; nothing for any other text or kind.
std::optional<double> cell_depth(const CellValue& cell);

/// y = -5 x depth of a depth cell: a double for a number or a numeric text, the integer 0 for an
/// empty cell. Any other cell throws Error naming the workbook, sheet, row and column.
ExchangeValue depth_y(const Workbook& workbook, int sheet, int row, int column);

/// A cell under the pattern "0" (decimals 0) or "0.00" (decimals 2): a number, or a text that
/// reads as one, formatted; any other text unchanged; an empty cell the empty text.
std::string pattern_text(const CellValue& cell, int decimals);

}  // namespace zelmar
