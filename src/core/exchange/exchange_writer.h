#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/exchange/exchange_files.h"
#include "core/exchange/exchange_value.h"

namespace zelmar {

class OutputBatch;

/// The 16 values of one annotation record, in file order.
using AnnotationRecord = std::array<ExchangeValue, 16>;
/// Where the text stands in an annotation record (x, y, ordinal and a 0 before it).
inline constexpr std::size_t kTextField = 4;

/// Values 6, 7, 8 and 13 of an annotation record: height, width, spacing, arrangement.
struct TextStyle {
  ExchangeValue height = ExchangeValue::integer(3);
  ExchangeValue width = ExchangeValue::integer(3);
  ExchangeValue spacing = ExchangeValue::integer(0);
  int arrangement = 0;
};

/// The standard text style: 3, 3, 0, 0, 1, 0, 0, 0, 1, 0, 0.
inline TextStyle standard_text_style() { return {}; }

/// An annotation record: x, y, ordinal, kind 0, text, the style, angle 0 and the fixed
/// values 1, 0, 0, arrangement, 1, 0, 0.
AnnotationRecord annotation(ExchangeValue x, ExchangeValue y, int ordinal, ExchangeValue text,
                            const TextStyle& style = standard_text_style());

/// The values of an annotation record after its text, written once for a style and then as a
/// piece of every record in that style: ",3,3,0,0,1,0,0,0,1,0,0" and the row's end.
class RecordTail {
 public:
  explicit RecordTail(const TextStyle& style = standard_text_style());
  std::string_view bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

/// One exchange file being written. The rows (UTF-8 texts recoded to GBK, rows ended by CR LF)
/// are gathered in a buffer that goes to the batch whenever it is full and at close; a file
/// that fits in it reaches the batch only at close.
class ExchangeWriter {
 public:
  explicit ExchangeWriter(OutputBatch& batch) : batch_(batch) {}
  ExchangeWriter(const ExchangeWriter&) = delete;
  ExchangeWriter& operator=(const ExchangeWriter&) = delete;

  /// Starts the file and writes its magic line and count row.
  void open(const ExchangeFile& file);
  void write_annotation(const AnnotationRecord& record);
  /// The same record from its pieces: x and y as they stand in the row already ("2.7",
  /// "-62.5"), the ordinal, the text value and the tail of its style.
  void write_annotation(std::string_view x, std::string_view y, int ordinal, const ExchangeValue& text,
                        const RecordTail& tail);
  /// ... with a UTF-8 text as the text value.
  void write_annotation(std::string_view x, std::string_view y, int ordinal, std::string_view text,
                        const RecordTail& tail);
  /// Parameter row with the pen width, vertex count 2, both ends, closing row 1 and the length.
  void write_segment(const ExchangeValue& pen, const ExchangeValue& x1, const ExchangeValue& y1,
                     const ExchangeValue& x2, const ExchangeValue& y2, const ExchangeValue& length);
  void close();

 private:
  /// Appends one row: the values joined by commas, texts in GBK, ended by CR LF.
  void row(std::span<const ExchangeValue> values);
  /// x, y, the ordinal and kind 0 of an annotation record, each followed by a comma.
  void annotation_head(std::string_view x, std::string_view y, int ordinal);
  /// Ends a row appended to the buffer, handing the buffer on when it is full.
  void end_row() {
    if (block_.size() >= kBufferSize) flush();
  }
  static constexpr std::size_t kBufferSize = 64 * 1024;
  /// Hands the buffer to the batch, beginning the file there the first time.
  void flush();

  OutputBatch& batch_;
  std::optional<ExchangeFile> file_;
  std::string block_;
  std::optional<std::size_t> begun_;  // the file's number in the batch once it is begun
};

}  // namespace zelmar
