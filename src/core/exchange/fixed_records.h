#pragma once

#include <cmath>
#include <cstddef>

#include "core/base/numbers.h"
#include "core/exchange/exchange_writer.h"

namespace zelmar {

/// A value of the chart's fixed tables: they give whole heights, widths, spacings and figure x
/// as integers and the others (0.5, 1.5, 3.5, 61.2) as doubles; so are they written.
inline ExchangeValue whole_or_real(double v) {
  return v == std::trunc(v) ? ExchangeValue::integer(static_cast<int>(v)) : ExchangeValue::real(v);
}
/// A coordinate as written: to 0.0001 mm, so that the file holds -63.2, not -63.199999999999996.
inline ExchangeValue coordinate(double v) { return ExchangeValue::real(to_tenth_micron(v)); }
inline TextStyle fixed_style(double height, double width, double spacing, int arrangement = 0) {
  return {whole_or_real(height), whole_or_real(width), whole_or_real(spacing), arrangement};
}

/// One record of "图框.wat", of its title, header block or heading block. Kind, angle and the
/// tenth to sixteenth values are those of every record: 0, 0 and 1, 0, 0, arrangement, 1, 0, 0.
template <typename Text>
struct FrameTextRecord {
  int record;
  Text text;
  double x;
  double y;
  int ordinal;
  double height;
  double width;
  double spacing;
  int arrangement;
};

/// True when the rows of a fixed table carry the record numbers first, first + 1, ... in order,
/// so that each row can be held against its numbered row of the chart's tables.
template <typename Row, std::size_t N>
constexpr bool numbered_from(const Row (&rows)[N], int first) {
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].record != first + static_cast<int>(i)) return false;
  return true;
}

}  // namespace zelmar
