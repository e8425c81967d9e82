#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

/// How a number cell with a date or time format reads: as a date, a date and time, or a time.
enum class DateStyle { Date, DateTime, Time };

/// The style a number format gives a cell: built-in ids 14–22 and 45–47, or a format code with
/// y, m, d, h or s outside quotes and brackets; nothing for a format that is not a date or time.
std::optional<DateStyle> date_style(int format_id, std::string_view format_code);

/// A date serial as text: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" (the 1900 system
/// counts the spreadsheets' 29 February 1900; `date1904` the other system).
std::string date_text(double serial, bool date1904, DateStyle style);

}  // namespace zelmar
