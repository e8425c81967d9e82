#pragma once

#include <optional>
#include <string_view>

namespace zelmar {

/// The number written in a cell's XML ("12.5", "1E-3", " 7 "); nothing when it is none.
std::optional<double> parse_number(std::string_view text);

/// A date serial from an ISO 8601 date or date and time ("2012-03-23", "2012-03-23T10:30:00"),
/// in the 1900 system (with its 29 February 1900) or the 1904 one.
struct IsoDate {
  double serial;
  bool has_time;
};
std::optional<IsoDate> iso_date_serial(std::string_view text, bool date1904);

/// A duration "PT12H30M00S" (or "P1DT2H") in days.
std::optional<double> iso_duration_days(std::string_view text);

}  // namespace zelmar
