#pragma once

#include <string>

#include "core/workbook/workbook.h"

namespace zelmar {

/// Every cell that is not empty, as the commands see it, sheet by sheet in row order: for
/// `zelmar-cli cells` and the check window. `sheet` 0 lists every sheet (the hole sheet last, as
/// sheet 0), otherwise only that one.

/// Tab-separated, under a heading line: 工作表, 名称, 单元格 (B7), 类型, 值. A number is written in
/// the shortest form that reads back to the same double; a tab, CR or LF inside a text as \t,
/// \r, \n and a backslash as \\.
std::string cells_tsv(const Workbook& workbook, int sheet = 0);
/// One JSON object: workbook and the list of cells, each with sheet, name, cell, kind (number,
/// text, date, boolean, error, no-result) and value (a text).
std::string cells_json(const Workbook& workbook, int sheet = 0);

/// One row as read, for a finding's cell: "第2个工作表（分层），第6行" and then a line for each
/// cell of the row: "B（孔深）：文本 12..5m", with the heading row-1 gives its column.
std::string row_listing(const Workbook& workbook, int sheet, int row);

/// A cell's value as the listing shows it: "12.5", "H12", "TRUE", "#DIV/0!", "" for a formula
/// without a result.
std::string listed_value(const CellValue& cell);

}  // namespace zelmar
