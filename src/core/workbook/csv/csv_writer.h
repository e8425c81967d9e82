#pragma once

#include <string>

#include "core/workbook/workbook.h"

namespace zelmar {

/// A sheet as a CSV file that read_csv_sheet reads back to the same cells: UTF-8 with a
/// byte-order mark (so that Excel and WPS take it as UTF-8), comma-separated, lines ended by
/// CR LF, rows 1 to the last one used, each with as many fields as the widest (so that its
/// separator is never in doubt). A number is written as its shortest figure that reads
/// back the same; a text is quoted when it holds a separator, a quote, a line break or blanks at
/// either end, or would read as a number. A date is written as its text, a boolean as 1 or 0.
std::string write_csv(const Sheet& sheet);

/// A number as it is written to a table: its shortest figure at 15 digits when that reads back
/// the same number, else the shortest that does.
std::string table_number(double value);

}  // namespace zelmar
