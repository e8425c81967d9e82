#include "core/workbook/csv/csv_dialect.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/base/numbers.h"
#include "core/workbook/csv/csv_reader.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

/// A record of the text as one separator splits it: the line it starts on and how many fields
/// it has, empty ones too.
struct RecordShape {
  int line;
  int fields;
};

bool breaks_line(std::string_view s, std::size_t i) {
  return s[i] == '\n' || (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'));
}

/// The records of a sample split by `separator` as the reader splits them (a field opening with
/// a quote runs to its closing quote, separators and line breaks within it), but those that hold
/// nothing; a record the sample ends inside is left out unless the sample is the whole text.
/// `end` is where the last record taken ends.
std::vector<RecordShape> record_shapes(std::string_view text, char separator, bool whole, std::size_t& end) {
  std::vector<RecordShape> out;
  std::size_t at = 0;
  int line = 1;
  end = 0;
  while (at < text.size()) {
    RecordShape r{line, 0};
    bool filled = false;
    for (;;) {
      std::size_t start = at;
      while (start < text.size() && text[start] == ' ') ++start;
      if (start < text.size() && text[start] == '"') {
        std::size_t i = start + 1;
        for (;;) {
          const std::size_t quote = text.find('"', i);
          if (quote == std::string_view::npos) return out;  // the sample ends inside the field
          for (std::size_t k = i; k < quote; ++k) line += breaks_line(text, k);
          filled = filled || quote > i;
          if (quote + 1 < text.size() && text[quote + 1] == '"') {
            filled = true;
            i = quote + 2;
            continue;
          }
          at = quote + 1;
          break;
        }
      }
      while (at < text.size() && text[at] != separator && text[at] != '\n' && text[at] != '\r') {
        filled = filled || (text[at] != ' ' && text[at] != '\t');
        ++at;
      }
      ++r.fields;
      if (at >= text.size() || text[at] == '\n' || text[at] == '\r') break;
      ++at;  // the separator
    }
    if (at >= text.size() && !whole) break;  // the sample may end inside the line
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    ++line;
    end = at;
    if (filled) out.push_back(r);
  }
  return out;
}

/// How one separator splits a sample: the column count most records share (the wider on a tie),
/// how many share it, and the line of the first record as wide as that.
struct Split {
  char separator = ',';
  int columns = 1;
  int consistent = 0;
  int first_line = 1;
  std::size_t end = 0;
};

Split split_by(std::string_view sample, bool whole, char separator) {
  Split s;
  s.separator = separator;
  const std::vector<RecordShape> records = record_shapes(sample, separator, whole, s.end);
  std::map<int, int> widths;
  for (const RecordShape& r : records) ++widths[r.fields];
  for (const auto& [columns, count] : widths)
    if (count >= s.consistent) s.columns = columns, s.consistent = count;
  for (const RecordShape& r : records)
    if (r.fields >= s.columns) {
      s.first_line = r.line;
      break;
    }
  return s;
}

/// Whether a cell holds a number, or a text that reads as one.
bool fits_number(const CellValue& v) {
  if (v.holds_number()) return true;
  return v.holds_text() && read_decimal(v.as_text()).has_value();
}

/// How many rows under a heading row say what kind its columns are.
constexpr int kRowsLookedAt = 1000;

}  // namespace

CsvDialect sniff_csv_dialect(std::string_view text, std::optional<char> separator) {
  const bool whole = text.size() <= kSniffedBytes;
  const std::string_view sample = text.substr(0, kSniffedBytes);
  Split best;
  if (separator) {
    best = split_by(sample, whole, *separator);
  } else {
    for (const char candidate : kCsvSeparators) {
      const Split s = split_by(sample, whole, candidate);
      const bool wider = s.columns >= 2 && best.columns < 2;
      const bool better = s.columns >= 2 && (s.consistent > best.consistent ||
                                             (s.consistent == best.consistent && s.columns > best.columns));
      if (candidate == kCsvSeparators[0] || wider || better) best = s;
    }
  }
  CsvDialect dialect{best.separator, best.first_line, true};
  const Sheet lines = read_csv_text(sample.substr(0, best.end), dialect, "", "");
  dialect.headings = holds_headings(lines, dialect.first_line);
  return dialect;
}

bool holds_headings(const Sheet& sheet, int row) {
  // the kind of each column under the row: numbers, when every cell that holds anything is one
  std::map<int, bool> numbers;
  for (int r = row + 1; r <= std::min(sheet.used_rows(), row + kRowsLookedAt); ++r)
    for (const Sheet::Entry& e : sheet.row(r)) {
      const auto [it, fresh] = numbers.emplace(e.column, true);
      it->second = it->second && fits_number(sheet.value_of(e));
    }
  bool any_numbers = false;
  for (const Sheet::Entry& e : sheet.row(row)) {
    const auto it = numbers.find(e.column);
    if (it == numbers.end() || !it->second) continue;
    any_numbers = true;
    if (!fits_number(sheet.value_of(e))) return true;
  }
  return !any_numbers;
}

std::optional<char> csv_separator(std::string_view text) {
  if (text == "\\t") return '\t';
  if (text.size() == 1 && std::find(std::begin(kCsvSeparators), std::end(kCsvSeparators), text[0]) != std::end(kCsvSeparators))
    return text[0];
  return std::nullopt;
}

std::string csv_separator_names() { return "“,”“;”“|”或“\\t”（制表符）"; }

}  // namespace zelmar
