#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

/// How a number cell with a date or time format reads: as a date, a date and time, or a time.
enum class DateStyle { Date, DateTime, Time };

/// The style a number format gives a cell: the built-in ids 14–17 (date), 18–21 and 45–47
/// (time) and 22 (date and time) by their id, and those of a Chinese Excel (27–31, 36, 50–54, 57
/// and 58 dates; 32–35, 55 and 56 times) when no code is given them; any other format by the letters of its code,
/// counted anywhere in it: y, m, d and h make a date and time, y and m or m and d a date, h and m
/// or m and s a time. Nothing for a format that is none of these.
std::optional<DateStyle> date_style(int format_id, std::string_view format_code);

/// How a date cell's number format shows it: its style and, for a date, the pattern of its
/// year, month and day ("yyyy年m月d日", "yyyy-mm-dd", "m月d日"): the formats geologists use as
/// they stand, any other date format as "yyyy年m月d日". Empty for a time or a date and time.
struct DateFormat {
  DateStyle style;
  std::string shown;
};

/// The date format of a number format: as date_style says, with the pattern it shows. Built-in
/// ids show as in a Chinese Excel: 14 "yyyy/m/d"; 27, 36, 50, 52, 57 "yyyy年m月"; 28, 29, 51, 53,
/// 54, 58 "m月d日"; 30 "m-d-yy"; 31 "yyyy年m月d日" (32–35, 55 and 56 are times).
std::optional<DateFormat> date_format(int format_id, std::string_view format_code);

/// The pattern a code's date parts give ("yyyy\-mm\-dd;@" -> "yyyy-mm-dd"), or "yyyy年m月d日"
/// for one of other parts (month names, weekdays, eras) or other words between them.
std::string shown_pattern(std::string_view format_code);

/// The text a date cell carries: its date_text, and when its format shows it otherwise, U+001F
/// and the date as shown ("2013-06-19\x1F2013年6月19日"). CellValue keeps the two apart.
std::string date_cell_text(double serial, bool date1904, const DateFormat& format);

/// A date serial as text: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS". Day 1 is
/// 1900-01-01 (`date1904`: 1904-01-02), a serial below 1 reads as day 1, and every year divisible
/// by four counts as a leap year; the time is the fraction of the day rounded to the second
/// ("24:00:00" for a fraction that rounds up to a whole day).
std::string date_text(double serial, bool date1904, DateStyle style);

}  // namespace zelmar
