#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/workbook/workbook.h"
#include "core/workbook/workbook_source.h"

namespace zelmar {

/// The readers of each workbook format. Each reads the whole workbook in `source` into a Workbook
/// named `shown` (the path as the user knows it), and throws Error with
/// open_failure_message(shown, reason) when the file cannot be read as that format; the reason
/// says what is wrong in Chinese ("工作簿有密码保护，请先取消密码", "文件不完整或已损坏（…）；详情：…").
/// Memory stays bounded by the cells actually present, whatever the file claims.

/// How many sheets a reader parses side by side at the most: each holds its cells until it is
/// finished.
inline constexpr std::size_t kSheetsAtOnce = 4;

/// Excel 97-2003 (BIFF8 in a compound file).
Workbook read_xls(const WorkbookSource& source, const std::string& shown);
/// Office Open XML spreadsheet (.xlsx, .xlsm).
Workbook read_xlsx(const WorkbookSource& source, const std::string& shown);
/// OpenDocument spreadsheet (.ods).
Workbook read_ods(const WorkbookSource& source, const std::string& shown);

}  // namespace zelmar
