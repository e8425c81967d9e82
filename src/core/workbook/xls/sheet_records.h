#pragma once

#include <string_view>

#include "core/workbook/workbook.h"
#include "core/workbook/xls/workbook_globals.h"

namespace zelmar {

/// Reads the cells of worksheet `position` (from 1) of a BIFF8 workbook stream: every cell
/// record that holds a value, a formula as its stored result. Only the cells present are kept,
/// whatever the sheet's dimensions claim. A damaged record throws XlsFailure naming the sheet.
Sheet read_sheet(std::string_view stream, const WorkbookGlobals& globals, int position);

}  // namespace zelmar
