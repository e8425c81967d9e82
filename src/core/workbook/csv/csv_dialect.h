#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

class Sheet;

/// How a text table is written, as its first lines tell: what separates its fields, the line it
/// starts on and whether that line holds headings. Its fields are quoted with '"'; its text is
/// UTF-8, with or without a byte-order mark, or GBK (read_csv_sheet tells them apart).
struct CsvDialect {
  char separator = ',';
  /// The line the table starts on: lines above it that hold fewer fields (a title, a note of
  /// the export) are no part of it.
  int first_line = 1;
  /// Whether that line holds headings: not when each of its fields fits the kind of the column
  /// under it (a number above numbers), as a line of data does.
  bool headings = true;
};

/// How much of a table the dialect is sniffed over.
inline constexpr std::size_t kSniffedBytes = 64 * 1024;
/// The separators a table may have, in the order a tie between them is decided.
inline constexpr char kCsvSeparators[] = {',', ';', '\t', '|'};

/// The dialect of a table's text (UTF-8, its byte-order mark taken off), sniffed over its first
/// kSniffedBytes: each separator splits the lines there, quoted fields whole, and the one whose
/// column count most lines share (at least two columns, more columns on a tie) is the table's;
/// the table starts on the first line as wide as that, and the kinds of its fields under the
/// columns' say whether it holds headings. A `separator` given is taken as it is.
CsvDialect sniff_csv_dialect(std::string_view text, std::optional<char> separator = std::nullopt);

/// Whether `row` of a sheet holds headings rather than data: a text above a column of numbers
/// is a heading; a row of which every cell fits its column holds data, unless no column holds
/// numbers, where the first row of a table is taken for its headings.
bool holds_headings(const Sheet& sheet, int row);

/// The separator a user names: ",", ";", "|", a tab, or "\t" written out; nothing for anything else.
std::optional<char> csv_separator(std::string_view text);
/// The separators as a message names them: "“,”“;”“|”或“\t”（制表符）".
std::string csv_separator_names();

}  // namespace zelmar
