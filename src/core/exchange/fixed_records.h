#pragma once

#include <cmath>
#include <cstddef>

#include "core/exchange/exchange_writer.h"

namespace zelmar {

/// Height, width, spacing and arrangement of a record of the chart's fixed tables. The tables
/// give whole heights, widths and spacings as integers and the others (0.5, 1.5, 3.5) as
/// doubles; so are they written.
inline TextStyle fixed_style(double height, double width, double spacing, int arrangement = 0) {
  const auto number = [](double v) {
    return v == std::trunc(v) ? ExchangeValue::integer(static_cast<int>(v)) : ExchangeValue::real(v);
  };
  return {number(height), number(width), number(spacing), arrangement};
}

/// True when the rows of a fixed table carry the record numbers first, first + 1, ... in order,
/// so that each row can be held against its numbered row of the chart's tables.
template <typename Row, std::size_t N>
constexpr bool numbered_from(const Row (&rows)[N], int first) {
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].record != first + static_cast<int>(i)) return false;
  return true;
}

}  // namespace zelmar
