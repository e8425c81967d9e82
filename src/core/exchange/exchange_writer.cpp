#include "core/exchange/exchange_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/base/numbers.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"

namespace zelmar {
namespace {

void append_integer(std::string& out, int value) {
  char buf[16];
  out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
}

/// A number of a row that is not finite or lies beyond the drawing's range: never written, for
/// the program that imports the file would draw it nowhere or not at all.
[[noreturn]] void refuse(const ExchangeFile& file, double value) {
  throw Error(std::string(file.name) + "：图上的数值 " + format_shown(value) + " 超出绘图范围（±" +
              format_double(kDrawingLimit) + "）：深度或坐标太大，图上无法画出，没有文件被改动",
              ErrorPlace::of_file(std::string(file.name)));
}

void check_drawable(const ExchangeFile& file, const ExchangeValue& value) {
  switch (value.kind()) {
    case ExchangeValue::Kind::Integer:
    case ExchangeValue::Kind::Single:
    case ExchangeValue::Kind::Double:
      if (!(std::fabs(value.number()) <= kDrawingLimit)) refuse(file, value.number());
      return;
    default: return;
  }
}

/// The same for a number as it stands in a row already, in plain decimals: beyond the range only
/// when its whole part has eight digits or more.
void check_drawable(const ExchangeFile& file, std::string_view figure) {
  const std::size_t sign = !figure.empty() && figure.front() == '-' ? 1 : 0;
  const std::size_t dot = figure.find('.');
  if ((dot == std::string_view::npos ? figure.size() : dot) - sign < 8) return;
  double value = 0;
  std::from_chars(figure.data(), figure.data() + figure.size(), value);
  if (!(std::fabs(value) <= kDrawingLimit)) refuse(file, value);
}

}  // namespace

// the fields after the text of the record annotation() makes: its layout stands there once
RecordTail::RecordTail(const TextStyle& style) {
  const AnnotationRecord record = annotation(ExchangeValue::integer(0), ExchangeValue::integer(0), 0, {}, style);
  for (std::size_t i = kTextField + 1; i < record.size(); ++i) {
    bytes_.push_back(',');
    record[i].append_to(bytes_);
  }
  bytes_ += "\r\n";
}

AnnotationRecord annotation(ExchangeValue x, ExchangeValue y, int ordinal, ExchangeValue text,
                            const TextStyle& style) {
  using V = ExchangeValue;
  return {std::move(x),  std::move(y),  V::integer(ordinal), V::integer(0),
          std::move(text), style.height, style.width,        style.spacing,
          V::integer(0), V::integer(1), V::integer(0),       V::integer(0),
          V::integer(style.arrangement), V::integer(1), V::integer(0), V::integer(0)};
}

void ExchangeWriter::open(const ExchangeFile& file) {
  if (file_) throw std::logic_error("exchange file opened twice");
  file_ = file;
  begun_.reset();
  block_.clear();
  block_.reserve(kBufferSize + kBufferSize / 4);  // room for the last row before a hand-over
  block_ += magic_line(file.layout);
  block_ += "\r\n";
  row(std::array{ExchangeValue::integer(file.count)});
}

void ExchangeWriter::write_annotation(const AnnotationRecord& record) {
  if (!file_ || file_->layout != Layout::Point) throw std::logic_error("annotation outside a point file");
  for (std::size_t i = 0; i < record.size(); ++i)
    if (i != kTextField) check_drawable(*file_, record[i]);  // a number as the text is no place
  row(record);
}

void ExchangeWriter::annotation_head(std::string_view x, std::string_view y, int ordinal) {
  if (!file_ || file_->layout != Layout::Point) throw std::logic_error("annotation outside a point file");
  check_drawable(*file_, x);
  check_drawable(*file_, y);
  block_ += x;
  block_.push_back(',');
  block_ += y;
  block_.push_back(',');
  append_integer(block_, ordinal);
  block_ += ",0,";
}

void ExchangeWriter::write_annotation(std::string_view x, std::string_view y, int ordinal, const ExchangeValue& text,
                                      const RecordTail& tail) {
  annotation_head(x, y, ordinal);
  text.append_to(block_);
  block_ += tail.bytes();
  end_row();
}

void ExchangeWriter::write_annotation(std::string_view x, std::string_view y, int ordinal, std::string_view text,
                                      const RecordTail& tail) {
  annotation_head(x, y, ordinal);
  ExchangeValue::append_text(block_, text);
  block_ += tail.bytes();
  end_row();
}

void ExchangeWriter::write_segment(const ExchangeValue& pen, const ExchangeValue& x1, const ExchangeValue& y1,
                                   const ExchangeValue& x2, const ExchangeValue& y2, const ExchangeValue& length) {
  if (!file_ || file_->layout != Layout::Line) throw std::logic_error("segment outside a line file");
  for (const ExchangeValue* v : {&pen, &x1, &y1, &x2, &y2, &length}) check_drawable(*file_, *v);
  // 1,0,1,PEN,10,10,0,0,0 / 2 / X1,Y1 / X2,Y2 / 1,LENGTH
  block_ += "1,0,1,";
  pen.append_to(block_);
  block_ += ",10,10,0,0,0\r\n2\r\n";
  x1.append_to(block_);
  block_.push_back(',');
  y1.append_to(block_);
  block_ += "\r\n";
  x2.append_to(block_);
  block_.push_back(',');
  y2.append_to(block_);
  block_ += "\r\n1,";
  length.append_to(block_);
  block_ += "\r\n";
  end_row();
}

void ExchangeWriter::close() {
  if (!file_) throw std::logic_error("exchange file closed twice");
  flush();
  batch_.settle(*begun_);
  file_.reset();
}

void ExchangeWriter::flush() {
  if (!begun_) begun_ = batch_.begin_file(std::string(file_->name), file_->mode == OpenMode::Append);
  batch_.write(*begun_, block_);
  block_.clear();
}

void ExchangeWriter::row(std::span<const ExchangeValue> values) {
  bool first = true;
  for (const auto& v : values) {
    if (!first) block_.push_back(',');
    first = false;
    v.append_to(block_);
  }
  block_ += "\r\n";
  end_row();
}

}  // namespace zelmar
