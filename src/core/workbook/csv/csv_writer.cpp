#include "core/workbook/csv/csv_writer.h"

#include <algorithm>
#include <charconv>

#include "core/base/numbers.h"
#include "core/workbook/csv/csv_reader.h"

namespace zelmar {
namespace {

void append_text(std::string& out, std::string_view text) {
  const CellValue read = csv_field_value(text);
  const bool quoted = text.find_first_of(",;|\t\"\r\n") != std::string_view::npos || !read.holds_text() ||
                      read.as_text() != text;
  if (!quoted) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string table_number(double value) {
  std::string s = format_double(value);
  if (read_decimal(s) == value) return s;
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string write_csv(const Sheet& sheet) {
  std::string out = "\xEF\xBB\xBF";
  const int rows = sheet.used_rows();
  int columns = 0;
  for (const Sheet::Entry& e : sheet.entries()) columns = std::max<int>(columns, e.column);
  for (int row = 1; row <= rows; ++row) {
    int column = 1;
    for (const Sheet::Entry& e : sheet.row(row)) {
      for (; column < e.column; ++column) out += ',';
      const CellValue cell = sheet.value_of(e);
      if (cell.kind() == CellValue::Kind::Number)
        out += table_number(cell.as_number());
      else if (cell.kind() == CellValue::Kind::Boolean)
        out += cell.as_number() != 0 ? '1' : '0';
      else if (cell.holds_text())
        append_text(out, cell.as_text());
    }
    for (; column < columns; ++column) out += ',';  // every line as wide as the table
    out += "\r\n";
  }
  return out;
}

}  // namespace zelmar
