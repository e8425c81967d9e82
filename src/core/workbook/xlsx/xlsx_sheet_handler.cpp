#include "core/workbook/xlsx/xlsx_sheet_handler.h"

#include <charconv>

#include "core/workbook/date_text.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/zip/cell_text.h"
#include "core/workbook/zip/sheet_limits.h"
#include "core/workbook/zip/zip_archive.h"

namespace zelmar {
namespace {

bool to_int(std::string_view s, long& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

}  // namespace

XlsxSheetHandler::XlsxSheetHandler(int position, std::string name, const SharedStrings& strings,
                                   const XlsxStyles& styles, bool date1904)
    : position_(position), sheet_(std::move(name)), strings_(strings), styles_(styles), date1904_(date1904) {}

void XlsxSheetHandler::fail(const std::string& what) const {
  throw ZipArchive::Failure{sheet_label(position_) + "，" + what};
}

void XlsxSheetHandler::start(const XmlName& name, const XmlAttributes& a) {
  if (in_inline_) return inline_.start(name, a);
  const std::string_view n = name.local;
  if (n == "c" && in_data_) {
    start_cell(a);
  } else if (n == "v" && in_cell_) {
    in_value_ = true;
    has_value_ = true;
    value_.clear();
  } else if (n == "f" && in_cell_) {
    has_formula_ = true;
  } else if (n == "is" && in_cell_) {
    in_inline_ = true;
    has_value_ = true;
    inline_.clear();
  } else if (n == "row" && in_data_) {
    long r = row_ + 1;
    if (const char* at = a.find({}, "r"); at && !to_int(at, r)) fail("行号“" + std::string(at) + "”无效");
    if (r < 1) fail("行号 " + std::to_string(r) + " 无效（行从 1 起编号）");
    if (r > kMaxSheetRows) fail("第" + std::to_string(r) + "行超出了工作表的 " + std::to_string(kMaxSheetRows) + " 行");
    row_ = static_cast<int>(r);
    column_ = 0;
  } else if (n == "sheetData") {
    in_data_ = true;
  }
}

void XlsxSheetHandler::start_cell(const XmlAttributes& a) {
  in_cell_ = true;
  has_formula_ = has_value_ = false;
  style_ = 0;
  type_ = Type::Number;
  if (row_ == 0) row_ = 1;  // a cell outside any <row>
  int column = column_ + 1;
  const char* ref = a.find({}, "r");
  if (ref) {
    std::string_view s(ref);
    long c = 0;
    std::size_t i = 0;
    for (; i < s.size() && s[i] >= 'A' && s[i] <= 'Z' && c <= kMaxSheetColumns; ++i) c = c * 26 + (s[i] - 'A' + 1);
    long r = 0;
    if (i == 0 || !to_int(s.substr(i), r)) fail("单元格引用“" + std::string(s) + "”无效");
    if (c > kMaxSheetColumns) fail("单元格 " + std::string(s) + " 超出了工作表的 " + std::to_string(kMaxSheetColumns) + " 列");
    if (r < 1) fail("单元格 " + std::string(s) + " 的行号无效（行从 1 起编号）");
    if (r > kMaxSheetRows) fail("单元格 " + std::string(s) + " 超出了工作表的 " + std::to_string(kMaxSheetRows) + " 行");
    column = static_cast<int>(c);
    row_ = static_cast<int>(r);
  }
  if (column > kMaxSheetColumns) fail("第" + std::to_string(row_) + "行的单元格超出了工作表的 " + std::to_string(kMaxSheetColumns) + " 列");
  column_ = column;
  if (const char* s = a.find({}, "s")) {
    long v = 0;
    if (to_int(s, v) && v >= 0) style_ = static_cast<std::size_t>(v);
  }
  if (const char* t = a.find({}, "t")) {
    const std::string_view type(t);
    if (type == "s") type_ = Type::Shared;
    else if (type == "str") type_ = Type::Text;
    else if (type == "inlineStr") type_ = Type::Inline;
    else if (type == "b") type_ = Type::Boolean;
    else if (type == "e") type_ = Type::Error;
    else if (type == "d") type_ = Type::Date;
  }
}

void XlsxSheetHandler::end(const XmlName& name) {
  const std::string_view n = name.local;
  if (in_inline_) {
    if (n == "is") in_inline_ = false;
    else inline_.end(name);
    return;
  }
  if (n == "v") in_value_ = false;
  else if (n == "c" && in_cell_) end_cell();
  else if (n == "sheetData") in_data_ = false;
}

void XlsxSheetHandler::text(std::string_view data) {
  if (in_value_) value_.append(data);
  else if (in_inline_) inline_.text(data);
}

void XlsxSheetHandler::end_cell() {
  in_cell_ = false;
  auto where = [&] { return column_letter(column_) + std::to_string(row_); };
  CellValue value;
  if (!has_value_ || (value_.empty() && type_ != Type::Inline && type_ != Type::Text)) {
    if (has_formula_) value = CellValue::no_result();
  } else {
    switch (type_) {
      case Type::Shared: {
        long index = -1;
        const auto s = to_int(value_, index) && index >= 0 ? strings_.at(static_cast<std::size_t>(index)) : std::nullopt;
        if (!s) fail("单元格 " + where() + " 引用的共享字符串“" + value_ + "”不存在");
        value = CellValue::text(*s);
        break;
      }
      case Type::Text: value = CellValue::text(value_); break;
      case Type::Inline: value = CellValue::text(inline_.value()); break;
      case Type::Boolean: value = CellValue::boolean(value_ == "1" || value_ == "true"); break;
      case Type::Error: value = CellValue::error(value_); break;
      case Type::Date: {
        const auto d = iso_date_serial(value_, date1904_);
        if (!d) fail("单元格 " + where() + " 的日期“" + value_ + "”无效");
        const DateFormat* style = styles_.date_style_of(style_);
        scratch_ = style ? date_cell_text(d->serial, date1904_, *style)
                         : date_text(d->serial, date1904_, d->has_time ? DateStyle::DateTime : DateStyle::Date);
        value = CellValue::date(scratch_);
        break;
      }
      case Type::Number: {
        const auto v = parse_number(value_);
        if (!v) fail("单元格 " + where() + " 的数值“" + value_ + "”无效");
        if (const DateFormat* style = styles_.date_style_of(style_)) {
          scratch_ = date_cell_text(*v, date1904_, *style);
          value = CellValue::date(scratch_);
        } else {
          value = CellValue::number(*v);
        }
        break;
      }
    }
  }
  if (value.is_empty()) return;
  // a shared string is copied into every cell that refers to it
  text_bytes_ += value.stored_text().size();
  if (++cells_ > kMaxSheetCells || text_bytes_ > kMaxSheetTextBytes)
    fail("单元格 " + where() + "：单元格或其文本过多（超过 " + std::to_string(kMaxSheetCells) + " 个或 " +
         std::to_string(kMaxSheetTextBytes >> 20) + " MiB）");
  sheet_.add(row_, column_, value);
}

}  // namespace zelmar
