#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/workbook/csv/csv_dialect.h"
#include "core/workbook/workbook.h"

namespace zelmar {

/// A delimited text table as one sheet named `name`. The text is UTF-8, with or without a
/// byte-order mark, or else GBK; its dialect is sniffed (sniff_csv_dialect), the separator of
/// `separator` when one is given. A field in double quotes may hold separators, line breaks and
/// doubled quotes. Each record lies in the row of the line it starts on, so that rows and lines
/// are numbered alike; an empty line holds no cells, nor do the lines above the table's first. An
/// unquoted field that reads as a decimal number (decimal point only; not one with leading zeros
/// such as "007") is a number, every other field a text: a quoted "12" stays the text 12. Throws
/// Error naming `shown` and the line ("t.csv 第12行：…") when the bytes are neither UTF-8 nor GBK
/// (with the byte that is neither), a quote is never closed, or the table is larger than a sheet.
Sheet read_csv_sheet(std::string_view bytes, std::string name, const std::string& shown,
                     std::optional<char> separator = std::nullopt);
/// The same for text already UTF-8, in a dialect already known.
Sheet read_csv_text(std::string_view text, const CsvDialect& dialect, std::string name, const std::string& shown);

/// An unquoted field as a cell, as read_csv_sheet reads it: a number or a text (blanks trimmed).
CellValue csv_field_value(std::string_view field);

/// The table file at `path` as a workbook of one sheet, named by the file's name without its
/// extension; the faults of its lines are named by the file's name. A path that is no regular
/// file is refused without waiting on it (platform::read_regular_file), naming `shown`.
Workbook read_csv(const std::filesystem::path& path, const std::string& shown,
                  std::optional<char> separator = std::nullopt);

}  // namespace zelmar
