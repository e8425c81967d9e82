#include "core/workbook/ods/ods_content_handler.h"

#include <charconv>

#include "core/workbook/date_text.h"
#include "core/workbook/ods/ods_namespaces.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/zip/cell_text.h"
#include "core/workbook/zip/sheet_limits.h"
#include "core/workbook/zip/zip_archive.h"

namespace zelmar {
namespace {

/// A repeat count: at least 1; a huge or broken one is kept huge so that the limits catch it.
long repeat_of(const char* text) {
  if (!text) return 1;
  const std::string_view s(text);
  long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) return kMaxSheetRows + 1L;
  if (ec != std::errc() || v < 1) return 1;
  return v;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void OdsContentHandler::fail(const std::string& what) const {
  throw ZipArchive::Failure{sheet_label(static_cast<int>(sheets_.size()) + 1) + "，" + what};
}

void OdsContentHandler::start(const XmlName& name, const XmlAttributes& a) {
  if (!in_body_) {
    if (name.is(ods::kOffice, "body")) in_body_ = true;
    else styles_.start(name, a);
    return;
  }
  if (table_depth_ > 1) {
    if (name.is(ods::kTable, "table")) ++table_depth_;
    return;
  }
  if (in_cell_) {
    if (annotation_ > 0 || name.is(ods::kOffice, "annotation")) {
      ++annotation_;
      return;
    }
    if (name.ns != ods::kText) {
      if (name.is(ods::kTable, "table")) ++table_depth_;
      return;
    }
    if (name.local == "p" || name.local == "h") {
      if (paragraphs_++ > 0) add_text("\n");
      ++in_paragraph_;
      pending_space_ = false;
    } else if (in_paragraph_ > 0) {
      if (name.local == "s") {
        const long n = repeat_of(a.find(ods::kText, "c"));
        add_text(std::string(static_cast<std::size_t>(std::min<long>(n, 1 << 16)), ' '));
      } else if (name.local == "tab") {
        add_text("\t");
      } else if (name.local == "line-break") {
        add_text("\n");
      }
    }
    return;
  }
  if (name.ns != ods::kTable) return;
  if (name.local == "table-cell" || name.local == "covered-table-cell") {
    if (in_row_) start_cell(a);
  } else if (name.local == "table-row") {
    if (table_depth_ == 1) start_row(a);
  } else if (name.local == "table-column") {
    if (table_depth_ != 1) return;
    const long n = repeat_of(a.find(ods::kTable, "number-columns-repeated"));
    if (columns_declared_ + n > kMaxSheetColumns) fail("列数超过了工作表的 " + std::to_string(kMaxSheetColumns) + " 列");
    columns_declared_ += static_cast<int>(n);
    if (const char* style = a.find(ods::kTable, "default-cell-style-name"))
      column_styles_.emplace_back(columns_declared_, style);
  } else if (name.local == "table") {
    if (table_depth_++ == 0) start_table(a);
  }
}

void OdsContentHandler::end(const XmlName& name) {
  if (!in_body_) return styles_.end(name);
  if (table_depth_ > 1) {
    if (name.is(ods::kTable, "table")) --table_depth_;
    return;
  }
  if (in_cell_) {
    if (annotation_ > 0) {
      --annotation_;
      return;
    }
    if (name.ns == ods::kText && (name.local == "p" || name.local == "h")) {
      --in_paragraph_;
      pending_space_ = false;
      return;
    }
    if (name.ns != ods::kTable || (name.local != "table-cell" && name.local != "covered-table-cell")) return;
    end_cell();
    return;
  }
  if (name.ns != ods::kTable) return;
  if (name.local == "table-row") {
    if (in_row_) end_row();
  } else if (name.local == "table" && table_depth_ == 1) {
    table_depth_ = 0;
    sheets_.push_back(std::move(sheet_).finish());
  }
}

void OdsContentHandler::start_table(const XmlAttributes& a) {
  const char* name = a.find(ods::kTable, "name");
  sheet_ = SheetBuilder(name ? name : "");
  sheet_cells_ = sheet_text_bytes_ = 0;
  column_styles_.clear();
  columns_declared_ = 0;
  row_ = 0;
}

void OdsContentHandler::start_row(const XmlAttributes& a) {
  const long n = repeat_of(a.find(ods::kTable, "number-rows-repeated"));
  if (row_ + n > kMaxSheetRows)
    fail("行数超过了工作表的 " + std::to_string(kMaxSheetRows) + " 行（第" + std::to_string(row_ + 1) + "行起重复 " + std::to_string(n) + " 次）");
  row_repeat_ = static_cast<int>(n);
  in_row_ = true;
  column_ = 0;
  pending_.clear();
  pending_text_.clear();
  row_text_bytes_ = 0;
}

void OdsContentHandler::end_row() {
  in_row_ = false;
  if (!pending_.empty()) {
    const std::size_t cells = pending_.size() * static_cast<std::size_t>(row_repeat_);
    if (sheet_cells_ + cells > kMaxSheetCells)
      fail("第" + std::to_string(row_ + 1) + "行起重复的单元格展开后超过 " + std::to_string(kMaxSheetCells) + " 个");
    const std::size_t text = row_text_bytes_ * static_cast<std::size_t>(row_repeat_);
    if (sheet_text_bytes_ + text > kMaxSheetTextBytes)
      fail("第" + std::to_string(row_ + 1) + "行起，单元格的文本展开后超过 " + std::to_string(kMaxSheetTextBytes >> 20) + " MiB");
    sheet_cells_ += cells;
    sheet_text_bytes_ += text;
    for (int k = 1; k <= row_repeat_; ++k)
      for (const Pending& p : pending_) {
        const std::string_view text(pending_text_.data() + p.text_offset, p.text_length);
        CellValue v;
        switch (p.kind) {
          case CellValue::Kind::Number: v = CellValue::number(p.number); break;
          case CellValue::Kind::Boolean: v = CellValue::boolean(p.number != 0); break;
          case CellValue::Kind::NoResult: v = CellValue::no_result(); break;
          case CellValue::Kind::Date: v = CellValue::date(text); break;
          case CellValue::Kind::Error: v = CellValue::error(text); break;
          default: v = CellValue::text(text); break;
        }
        sheet_.add(row_ + k, p.column, v);
      }
  }
  row_ += row_repeat_;
}

std::string_view OdsContentHandler::column_style(int column) const {
  for (const auto& [last, style] : column_styles_)
    if (column <= last) return style;
  return {};
}

void OdsContentHandler::start_cell(const XmlAttributes& a) {
  in_cell_ = true;
  type_ = Type::None;
  error_ = formula_ = has_value_ = has_string_value_ = false;
  number_ = 0;
  cell_text_.clear();
  paragraphs_ = in_paragraph_ = annotation_ = 0;
  pending_space_ = false;
  cell_repeat_ = 1;
  const char* style = nullptr;
  const char* date = nullptr;
  const char* time = nullptr;
  for (const XmlAttribute& attribute : a.all()) {
    const XmlName& n = attribute.name;
    const char* v = attribute.value;
    if (n.ns == ods::kOffice) {
      const std::string_view l = n.local;
      if (l == "value-type") {
        const std::string_view t(v);
        if (t == "float" || t == "percentage" || t == "currency") type_ = Type::Number;
        else if (t == "string") type_ = Type::String;
        else if (t == "date") type_ = Type::Date;
        else if (t == "time") type_ = Type::Time;
        else if (t == "boolean") type_ = Type::Boolean;
      } else if (l == "value") {
        if (const auto d = parse_number(v)) {
          number_ = *d;
          has_value_ = true;
        }
      } else if (l == "date-value") {
        date = v;
      } else if (l == "time-value") {
        time = v;
      } else if (l == "boolean-value") {
        const std::string_view b(v);
        number_ = (b == "true" || b == "1") ? 1 : 0;
        has_value_ = true;
      } else if (l == "string-value") {
        string_value_ = v;
        has_string_value_ = true;
      }
    } else if (n.ns == ods::kTable) {
      if (n.local == "number-columns-repeated") cell_repeat_ = static_cast<int>(std::min<long>(repeat_of(v), kMaxSheetColumns + 1L));
      else if (n.local == "formula") formula_ = true;
      else if (n.local == "style-name") style = v;
    } else if (n.ns == ods::kCalcExt && n.local == "value-type") {
      error_ = std::string_view(v) == "error";
    }
  }
  if (column_ + cell_repeat_ > kMaxSheetColumns)
    fail("第" + std::to_string(row_ + 1) + "行的列数超过了工作表的 " + std::to_string(kMaxSheetColumns) + " 列");
  if (type_ == Type::Date || type_ == Type::Time) {
    // the text of a date is made now, while the attributes are at hand
    const DateFormat* shown = styles_.date_style_of(style ? std::string_view(style) : column_style(column_ + 1));
    if (type_ == Type::Date && date) {
      if (const auto d = iso_date_serial(date, false)) {
        string_value_ = shown ? date_cell_text(d->serial, false, *shown)
                              : date_text(d->serial, false, d->has_time ? DateStyle::DateTime : DateStyle::Date);
        has_value_ = true;
      }
    } else if (type_ == Type::Time && time) {
      if (const auto t = iso_duration_days(time)) {
        string_value_ = shown ? date_cell_text(*t, false, *shown) : date_text(*t, false, DateStyle::Time);
        has_value_ = true;
      }
    }
    if (!has_value_ && !formula_)
      fail("第" + std::to_string(row_ + 1) + "行，" + column_letter(column_ + 1) + "列的日期或时间无效");
  }
}

void OdsContentHandler::add_text(std::string_view data) {
  if (cell_text_.size() + data.size() + 1 > kMaxCellTextBytes)
    fail("第" + std::to_string(row_ + 1) + "行，" + column_letter(column_ + 1) + "列的文本超过 " +
         std::to_string(kMaxCellTextBytes >> 20) + " MiB");
  if (pending_space_) cell_text_ += ' ';
  pending_space_ = false;
  cell_text_.append(data);
}

/// Character data of a paragraph: runs of white space read as one space, none at its ends.
void OdsContentHandler::add_raw_text(std::string_view data) {
  std::size_t i = 0;
  while (i < data.size()) {
    if (is_space(data[i])) {
      pending_space_ = cell_text_.size() > 0 && cell_text_.back() != '\n';
      while (i < data.size() && is_space(data[i])) ++i;
      continue;
    }
    std::size_t j = i;
    while (j < data.size() && !is_space(data[j])) ++j;
    add_text(data.substr(i, j - i));
    i = j;
  }
}

void OdsContentHandler::text(std::string_view data) {
  if (!in_body_) return styles_.text(data);
  // only a string without office:string-value and an error show their paragraphs
  if (in_paragraph_ > 0 && annotation_ == 0 && (error_ || (type_ == Type::String && !has_string_value_)))
    add_raw_text(data);
}

void OdsContentHandler::end_cell() {
  in_cell_ = false;
  const int first = column_ + 1;
  column_ += cell_repeat_;
  Pending p{0, CellValue::Kind::Empty, 0, 0, 0};
  if (error_) {
    p.kind = CellValue::Kind::Error;
  } else {
    switch (type_) {
      case Type::None: if (formula_) p.kind = CellValue::Kind::NoResult; break;
      case Type::String: p.kind = CellValue::Kind::Text; break;
      case Type::Number: p.kind = has_value_ ? CellValue::Kind::Number : formula_ ? CellValue::Kind::NoResult : CellValue::Kind::Empty; break;
      case Type::Boolean: p.kind = has_value_ ? CellValue::Kind::Boolean : formula_ ? CellValue::Kind::NoResult : CellValue::Kind::Empty; break;
      case Type::Date:
      case Type::Time: p.kind = has_value_ ? CellValue::Kind::Date : CellValue::Kind::NoResult; break;
    }
  }
  if (p.kind == CellValue::Kind::Empty) return;
  if ((p.kind == CellValue::Kind::Text && has_string_value_) || p.kind == CellValue::Kind::Date) cell_text_ = string_value_;
  p.number = number_;
  p.text_offset = pending_text_.size();
  if (p.kind == CellValue::Kind::Text || p.kind == CellValue::Kind::Date || p.kind == CellValue::Kind::Error) {
    p.text_length = cell_text_.size();
    pending_text_ += cell_text_;
  }
  for (int c = first; c <= column_; ++c) {
    p.column = c;
    pending_.push_back(p);
    row_text_bytes_ += p.text_length;
  }
}

}  // namespace zelmar
