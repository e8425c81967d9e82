#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

/// How a number cell with a date or time format reads: as a date, a date and time, or a time.
enum class DateStyle { Date, DateTime, Time };

/// The style a number format gives a cell: the built-in ids 14–17 (date), 18–21 and 45–47
/// (time) and 22 (date and time) by their id; any other format by the letters of its code,
/// counted anywhere in it: y, m, d and h make a date and time, y and m or m and d a date, h and m
/// or m and s a time. Nothing for a format that is none of these.
std::optional<DateStyle> date_style(int format_id, std::string_view format_code);

/// A date serial as text: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS". Day 1 is
/// 1900-01-01 (`date1904`: 1904-01-02), a serial below 1 reads as day 1, and every year divisible
/// by four counts as a leap year; the time is the fraction of the day rounded to the second
/// ("24:00:00" for a fraction that rounds up to a whole day).
std::string date_text(double serial, bool date1904, DateStyle style);

}  // namespace zelmar
