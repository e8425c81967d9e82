#pragma once

#include <filesystem>
#include <optional>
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

/// Whether a path names a table file of a drillhole database by its suffix, in any case: ".csv",
/// ".txt". Such a file stands for the database of its folder.
bool is_table_file_name(const std::filesystem::path& path);
/// The tables' format as messages name it: "CSV 数据表".
std::string table_format_name();
/// Their suffixes as a sentence names them: ".csv 或 .txt".
std::string table_suffix_names();
/// The filter of a file dialog that chooses a database by one of its tables or as a workbook:
/// "钻孔数据库 (*.csv *.txt *.xls *.et *.ett *.xlsx *.ods);;所有文件 (*)".
std::string database_file_filter();
/// A table of a drillhole database: a table file by its name (the separator of `separator`, else
/// sniffed), any other file as read_workbook reads it.
Workbook read_table_file(const std::filesystem::path& path, const std::string& shown,
                         std::optional<char> separator = std::nullopt);

/// Reads the drilling workbook at `path` whole, whatever its name says, by its content. Throws
/// Error naming the file and what is wrong with it; a path that is no regular file (a folder, a
/// FIFO, a device, a link to one) is refused before it is read (platform::regular_file_refusal).
Workbook read_workbook(const std::filesystem::path& path);
/// The same for a workbook already in memory, `shown` being its name in messages: the same
/// workbook, or the same Error, as reading a file of these bytes.
Workbook read_workbook(std::string_view bytes, const std::string& shown);

}  // namespace zelmar
