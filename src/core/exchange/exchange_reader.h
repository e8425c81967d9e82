#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/exchange/exchange_files.h"
#include "core/exchange/exchange_writer.h"

namespace zelmar {

/// One line record read back: the pen width of its parameter row, its two vertex rows and the
/// length of its closing row.
struct LineRecord {
  ExchangeValue pen;
  ExchangeValue x1, y1, x2, y2;
  ExchangeValue length;
  bool operator==(const LineRecord&) const = default;
};

/// One block of an exchange file: a magic line, its count row and the records up to the next
/// magic line or the end of the file. A replaced file has one block; an appended one has one
/// block per run of its command.
struct ExchangeBlock {
  int line = 0;   // line number of the block's magic line, from 1
  int count = 0;  // the count row
  std::vector<AnnotationRecord> annotations;  // point layout
  std::vector<LineRecord> segments;           // line layout
};

/// The blocks of one file, in file order; never empty.
struct ExchangeContent {
  Layout layout = Layout::Point;
  std::vector<ExchangeBlock> blocks;
  /// The block the chart shows: the one written last.
  const ExchangeBlock& current() const { return blocks.back(); }
};

/// Reads a point (WMAP9022) or line (WMAP9021) exchange file back into its records. Takes
/// rows ended by CR LF or LF, blank lines at the end, numbers with trailing zeros and GBK
/// texts (given back as UTF-8). A value reads back by how it is written: digits only an
/// integer (a double beyond 32 bits, as a whole double is written), with a point a double, in
/// quotes a text, nothing at all the empty value. Anything else throws Error naming `name`,
/// the line and the field, e.g.
///   回次点.wat 第5行第2个值（y）："-9.1a" 不是数字
ExchangeContent read_exchange(std::string_view name, std::string_view bytes, Layout layout);

/// What reading calls as it goes, for a reader that keeps less than every record of a file:
/// `block` at each magic line (with its line number and count row), then the block's records,
/// each with the line it starts on (from 1; a line record's parameter row).
struct ExchangeHandlers {
  std::function<void(int line, int count)> block;
  std::function<void(const AnnotationRecord&, int line)> annotation;
  std::function<void(const LineRecord&, int line)> segment;
};

/// Reads as above, handing each block and record to `handlers` instead of keeping them.
void read_exchange(std::string_view name, std::string_view bytes, Layout layout, const ExchangeHandlers& handlers);

}  // namespace zelmar
