#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/workbook.h"

namespace zelmar {

/// The file name suffixes of the workbooks read, lower case, format by format: ".xls", ".et",
/// ".ett", ".xlsx", ".ods". A workbook is read by its content whatever its name; the suffixes are what a folder's
/// workbooks and a file dialog's are told by.
std::vector<std::string_view> workbook_suffixes();
/// Whether the name of `path` ends in one of them, in any case ("ZK1.XLS").
bool has_workbook_suffix(const std::filesystem::path& path);
/// The suffixes as a sentence names them: ".xls、.et、.ett、.xlsx 或 .ods".
std::string workbook_suffix_names();
/// The filter of a file dialog that chooses workbooks: "钻孔工作簿 (*.xls *.et *.ett *.xlsx *.ods);;所有文件 (*)".
std::string workbook_file_filter();

/// Reads the drilling workbook at `path` whole, whatever its name says, by its content. Throws
/// Error naming the file and what is wrong with it; a path that is no regular file (a folder, a
/// FIFO, a device, a link to one) is refused before it is read (platform::regular_file_refusal).
Workbook read_workbook(const std::filesystem::path& path);
/// The same for a workbook already in memory, `shown` being its name in messages: the same
/// workbook, or the same Error, as reading a file of these bytes.
Workbook read_workbook(std::string_view bytes, const std::string& shown);

}  // namespace zelmar
