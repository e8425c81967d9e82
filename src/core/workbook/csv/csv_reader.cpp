#include "core/workbook/csv/csv_reader.h"

#include <algorithm>
#include <cctype>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/base/gbk.h"
#include "core/base/numbers.h"
#include "core/base/utf8.h"
#include "core/exchange/output_interface.h"
#include "core/platform/input_file.h"

namespace zelmar {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Where the bytes stop being GBK: the line that is none found first, then its character, a
/// character at a time (no GBK character holds a line break's byte).
std::size_t first_non_gbk(std::string_view s) {
  std::string ignored;
  std::size_t line = 0;
  for (;;) {
    const std::size_t end = std::min(s.find('\n', line), s.size());
    if (!gbk_to_utf8(s.substr(line, end - line), ignored)) break;
    if (end == s.size()) return std::string_view::npos;
    line = end + 1;
  }
  for (std::size_t i = line; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 >= s.size() || !gbk_to_utf8(s.substr(i, 2), ignored)) return i;
    i += 2;
  }
  return s.size();
}

/// A line break at `i`: LF, CR LF (counted at its LF), or a CR alone, as the parser counts them.
bool breaks_line(std::string_view s, std::size_t i) {
  return s[i] == '\n' || (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'));
}

/// "t.csv 第12行：第37个字节 0xFF 不是 UTF-8 或 GBK 文字": the text is neither. Where the reading
/// that went further stopped is the byte shown, UTF-8's or GBK's, whichever the file was more
/// likely meant to be.
[[noreturn]] void refuse_encoding(std::string_view s, std::size_t utf8_stop, const std::string& shown) {
  const std::size_t gbk_stop = first_non_gbk(s);
  const std::size_t at = std::min(std::max(utf8_stop, gbk_stop == std::string_view::npos ? 0 : gbk_stop), s.size() - 1);
  int line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (breaks_line(s, i)) ++line, line_start = i + 1;
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(s[at]);
  throw Error(shown + " 第" + std::to_string(line) + "行：第" + std::to_string(at - line_start + 1) + "个字节 0x" +
              kHex[byte >> 4] + kHex[byte & 15] + " 不是 UTF-8 或 GBK 文字");
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

CellValue csv_field_value(std::string_view field) {
  const std::string_view t = trimmed(field);
  const std::string_view digits = t.substr(t.starts_with('-') || t.starts_with('+') ? 1 : 0);
  const bool leading_zero = digits.size() > 1 && digits[0] == '0' && std::isdigit(static_cast<unsigned char>(digits[1]));
  if (!leading_zero)
    if (const auto v = read_decimal(t); v && std::isdigit(static_cast<unsigned char>(t.back())) != 0)
      return CellValue::number(*v);
  return CellValue::text(t);
}

namespace {

class Parser {
 public:
  Parser(std::string_view text, const CsvDialect& dialect, std::string name, const std::string& shown)
      : text_(text), separator_(dialect.separator), first_line_(dialect.first_line), builder_(std::move(name)),
        shown_(shown) {}

  Sheet parse() && {
    while (at_ < text_.size()) record();
    return std::move(builder_).finish();
  }

 private:
  [[noreturn]] void fail(int line, std::string_view why) const {
    throw Error(shown_ + " 第" + std::to_string(line) + "行：" + std::string(why));
  }

  void add(int row, int column, const CellValue& value) {
    if (row < first_line_) return;  // above the table: its title
    if (column > kMaxSheetColumns) fail(row, "列数超过 " + std::to_string(kMaxSheetColumns) + " 列");
    builder_.add(row, column, value);
  }

  bool at_line_end() const { return at_ >= text_.size() || text_[at_] == '\n' || text_[at_] == '\r'; }

  void end_line() {
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    ++line_;
  }

  /// One record from its first line on; it lies in the row of that line.
  void record() {
    const int row = line_;
    if (row > kMaxSheetRows) fail(row, "超出了工作表的 " + std::to_string(kMaxSheetRows) + " 行");
    for (int column = 1;; ++column) {
      field(row, column);
      if (at_line_end()) break;
      ++at_;  // the separator
    }
    end_line();
  }

  void field(int row, int column) {
    std::size_t start = at_;
    while (start < text_.size() && text_[start] == ' ') ++start;
    if (start < text_.size() && text_[start] == '"') {
      at_ = start + 1;
      std::string value;
      for (;;) {
        const std::size_t quote = text_.find('"', at_);
        if (quote == std::string_view::npos) fail(row, "引号没有配对（从这里开始的引号直到文件末尾都没有结束）");
        for (std::size_t i = at_; i < quote; ++i)
          if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++line_;
        // a line break in a field is one LF, as a spreadsheet cell holds it
        for (const char c : text_.substr(at_, quote - at_))
          if (c == '\n' && !value.empty() && value.back() == '\r')
            value.back() = '\n';
          else
            value += c;
        at_ = quote + 1;
        if (at_ < text_.size() && text_[at_] == '"') {
          value += '"';
          ++at_;
          continue;
        }
        break;
      }
      // what follows the closing quote up to the separator belongs to the field
      const std::size_t end = rest_of_field();
      value.append(trimmed(text_.substr(at_, end - at_)));
      at_ = end;
      if (!value.empty()) add(row, column, CellValue::text(value));
      return;
    }
    const std::size_t end = rest_of_field();
    const std::string_view raw = text_.substr(at_, end - at_);
    at_ = end;
    if (!trimmed(raw).empty()) add(row, column, csv_field_value(raw));
  }

  std::size_t rest_of_field() const {
    std::size_t end = at_;
    while (end < text_.size() && text_[end] != separator_ && text_[end] != '\n' && text_[end] != '\r') ++end;
    return end;
  }

  std::string_view text_;
  char separator_;
  int first_line_;
  SheetBuilder builder_;
  const std::string& shown_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

Sheet read_csv_text(std::string_view text, const CsvDialect& dialect, std::string name, const std::string& shown) {
  return Parser(text, dialect, std::move(name), shown).parse();
}

Sheet read_csv_sheet(std::string_view bytes, std::string name, const std::string& shown, std::optional<char> separator) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::string decoded;
  if (const std::size_t stop = first_non_utf8(bytes); stop != std::string_view::npos) {
    if (!gbk_to_utf8(bytes, decoded)) refuse_encoding(bytes, stop, shown);
    bytes = decoded;
  }
  return read_csv_text(bytes, sniff_csv_dialect(bytes, separator), std::move(name), shown);
}

Workbook read_csv(const std::filesystem::path& path, const std::string& shown, std::optional<char> separator) {
  std::string bytes;
  if (const std::string why = platform::read_regular_file(path, "数据表", bytes); !why.empty())
    throw Error("无法打开数据表 " + shown + "：" + why);
  std::vector<Sheet> sheets;
  sheets.push_back(read_csv_sheet(bytes, path_utf8(path.stem()), path_utf8(path.filename()), separator));
  return Workbook(shown, std::move(sheets));
}

}  // namespace zelmar
