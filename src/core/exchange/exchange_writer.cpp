#include "core/exchange/exchange_writer.h"

#include <array>
#include <stdexcept>

#include "core/exchange/output_folder.h"

namespace zelmar {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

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
  block_ += magic_line(file.layout);
  block_ += "\r\n";
  row(std::array{ExchangeValue::integer(file.count)});
}

void ExchangeWriter::write_annotation(const AnnotationRecord& record) {
  if (!file_ || file_->layout != Layout::Point) throw std::logic_error("annotation outside a point file");
  row(record);
}

void ExchangeWriter::write_segment(ExchangeValue pen, ExchangeValue x1, ExchangeValue y1,
                                  ExchangeValue x2, ExchangeValue y2, ExchangeValue length) {
  if (!file_ || file_->layout != Layout::Line) throw std::logic_error("segment outside a line file");
  using V = ExchangeValue;
  row(std::array{V::integer(1), V::integer(0), V::integer(1), pen, V::integer(10), V::integer(10),
                 V::integer(0), V::integer(0), V::integer(0)});
  row(std::array{V::integer(2)});
  row(std::array{x1, y1});
  row(std::array{x2, y2});
  row(std::array{V::integer(1), length});
}

void ExchangeWriter::close() {
  if (!file_) throw std::logic_error("exchange file closed twice");
  flush();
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
  if (block_.size() >= kBufferSize) flush();
}

}  // namespace zelmar
