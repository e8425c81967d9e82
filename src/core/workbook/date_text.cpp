#include "core/workbook/date_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/base/utf8.h"

namespace zelmar {
namespace {

struct CivilDate {
  long year, month, day;
};

/// Days since 1 March of year 0 in a calendar whose leap years are those divisible by four.
long day_number(CivilDate d) {
  const long y = d.month <= 2 ? d.year - 1 : d.year;
  const long mp = d.month <= 2 ? d.month + 9 : d.month - 3;
  const long cycle = (y >= 0 ? y : y - 3) / 4;  // four-year cycles of 1461 days
  const long yoc = y - cycle * 4;
  return cycle * 1461 + yoc * 365 + (153 * mp + 2) / 5 + d.day - 1;
}

CivilDate from_day_number(long n) {
  const long cycle = (n >= 0 ? n : n - 1460) / 1461;
  const long doc = n - cycle * 1461;
  const long yoc = doc == 1460 ? 3 : doc / 365;
  const long doy = doc - yoc * 365;
  const long mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1;
  const long month = mp < 10 ? mp + 3 : mp - 9;
  return {cycle * 4 + yoc + (month <= 2 ? 1 : 0), month, day};
}

/// The whole days of a serial as an int, as a C conversion on the usual processors gives it:
/// a value out of the int range (or not a number) becomes INT_MIN.
long whole_days(double serial) {
  const double f = std::floor(serial);
  if (!(f >= static_cast<double>(INT_MIN) && f < 2147483648.0)) return INT_MIN;
  return static_cast<long>(f);
}

CivilDate civil_date(long days, bool date1904) {
  const CivilDate start = date1904 ? CivilDate{1904, 1, 2} : CivilDate{1900, 1, 1};
  return from_day_number(day_number(start) + (days > 1 ? days - 1 : 0));
}

constexpr std::string_view kChineseDate = "yyyy年m月d日";

/// The built-in date formats that are no ISO date, as a Chinese Excel shows them.
constexpr std::pair<int, std::string_view> kBuiltInPatterns[] = {
    {14, "yyyy/m/d"},    {27, "yyyy年m月"}, {28, "m月d日"},   {29, "m月d日"}, {30, "m-d-yy"},
    {31, "yyyy年m月d日"}, {36, "yyyy年m月"}, {50, "yyyy年m月"}, {51, "m月d日"}, {52, "yyyy年m月"},
    {53, "m月d日"},      {54, "m月d日"},    {57, "yyyy年m月"}, {58, "m月d日"}};

/// What may stand between the year, month and day of a pattern shown as it is.
bool plain_separators(std::string_view literal) {
  constexpr std::string_view kAllowed[] = {"年", "月", "日", "-", "/", ".", " "};
  while (!literal.empty()) {
    bool found = false;
    for (const std::string_view a : kAllowed)
      if (literal.starts_with(a)) literal.remove_prefix(a.size()), found = true;
    if (!found) return false;
  }
  return true;
}

std::string two_digits(long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02ld", v);
  return buf;
}

/// The date in a pattern of shown_pattern.
std::string rendered(std::string_view pattern, CivilDate d) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'y') out += run >= 3 ? std::to_string(d.year) : two_digits(((d.year % 100) + 100) % 100);
    else if (c == 'm') out += run == 2 ? two_digits(d.month) : std::to_string(d.month);
    else if (c == 'd') out += run == 2 ? two_digits(d.day) : std::to_string(d.day);
    else out.append(pattern.substr(i, run));
    i += run;
  }
  return out;
}

}  // namespace

std::string shown_pattern(std::string_view code) {
  std::string out;
  bool other = false, any = false;
  auto literal = [&](std::string_view text) {
    other = other || !plain_separators(text);
    out.append(text);
  };
  for (std::size_t i = 0; i < code.size() && !other;) {
    const char c = code[i];
    if (c == ';') break;  // the first section is that of positive numbers, dates among them
    if (c == '"') {
      const auto end = code.find('"', i + 1);
      const std::size_t stop = end == std::string_view::npos ? code.size() : end;
      literal(code.substr(i + 1, stop - i - 1));
      i = stop + 1;
    } else if (c == '\\') {
      std::size_t end = i + 1;  // after the character escaped, however many bytes it takes
      if (end < code.size()) next_code_point(code, end);
      literal(code.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '[') {
      // a locale, a colour or a condition; Chinese figures (DBNum) are shown otherwise
      const auto end = code.find(']', i);
      const std::string_view inside = code.substr(i + 1, end == std::string_view::npos ? code.size() : end - i - 1);
      if (inside.starts_with("DBNum") || inside.starts_with("dbnum")) other = true;
      i = end == std::string_view::npos ? code.size() : end + 1;
    } else if (c == '_' || c == '*') {
      i += 2;  // room for a character, or a character repeated: nothing shown
    } else if (c == '@') {
      ++i;
    } else if (c == 'y' || c == 'Y' || c == 'm' || c == 'M' || c == 'd' || c == 'D') {
      const char lower = static_cast<char>(c | 0x20);
      std::size_t run = 1;
      while (i + run < code.size() && (code[i + run] | 0x20) == lower) ++run;
      if ((lower == 'm' || lower == 'd') && run > 2) other = true;  // a month's or a weekday's name
      out.append(lower == 'y' ? (run >= 3 ? 4 : 2) : run, lower);
      any = true;
      i += run;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      other = true;  // an era, a weekday, a time
    } else {
      const std::size_t start = i;
      next_code_point(code, i);
      literal(code.substr(start, i - start));
    }
  }
  if (other || !any) return std::string(kChineseDate);
  return out;
}

std::optional<DateFormat> date_format(int format_id, std::string_view code) {
  const auto style = date_style(format_id, code);
  if (!style) return std::nullopt;
  if (*style != DateStyle::Date) return DateFormat{*style, {}};
  if (!code.empty()) return DateFormat{*style, shown_pattern(code)};
  for (const auto& [id, pattern] : kBuiltInPatterns)
    if (id == format_id) return DateFormat{*style, std::string(pattern)};
  return DateFormat{*style, std::string(kChineseDate)};
}

std::string date_cell_text(double serial, bool date1904, const DateFormat& format) {
  std::string text = date_text(serial, date1904, format.style);
  if (format.style != DateStyle::Date || format.shown.empty()) return text;
  const std::string shown = rendered(format.shown, civil_date(whole_days(serial), date1904));
  if (shown != text) text += "\x1F" + shown;
  return text;
}

std::optional<DateStyle> date_style(int format_id, std::string_view code) {
  switch (format_id) {
    case 14: case 15: case 16: case 17: return DateStyle::Date;
    case 18: case 19: case 20: case 21: case 45: case 46: case 47: return DateStyle::Time;
    case 22: return DateStyle::DateTime;
    default: break;
  }
  // the built-in formats of a Chinese Excel, which a workbook of another language may code
  // otherwise
  if (code.empty()) switch (format_id) {
      case 27: case 28: case 29: case 30: case 31: case 36: case 50: case 51: case 52: case 53: case 54: case 57: case 58:
        return DateStyle::Date;
      case 32: case 33: case 34: case 35: case 55: case 56: return DateStyle::Time;
      default: break;
    }
  bool y = false, m = false, d = false, h = false, s = false;
  for (const char c : code) {
    switch (c) {
      case 'Y': case 'y': y = true; break;
      case 'M': case 'm': m = true; break;
      case 'D': case 'd': d = true; break;
      case 'H': case 'h': h = true; break;
      case 'S': case 's': s = true; break;
      default: break;
    }
  }
  if (y && m && d && h) return DateStyle::DateTime;
  if ((y && m) || (m && d)) return DateStyle::Date;
  if ((h && m) || (m && s)) return DateStyle::Time;
  return std::nullopt;
}

std::string date_text(double serial, bool date1904, DateStyle style) {
  const long days = whole_days(serial);
  char buf[96];
  int hh = 0, mm = 0, ss = 0;
  if (style != DateStyle::Date) {
    const double fraction = serial - static_cast<double>(days);
    const double seconds = 86400.0 * fraction;
    // a fraction of a day; anything else only for a serial out of every calendar's range
    long secs = std::isfinite(seconds) && std::fabs(seconds) < 1e15 ? std::lround(seconds) : 0;
    hh = static_cast<int>(secs / 3600);
    secs -= hh * 3600L;
    mm = static_cast<int>(secs / 60);
    ss = static_cast<int>(secs - mm * 60L);
  }
  if (style == DateStyle::Time) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hh, mm, ss);
    return buf;
  }
  const CivilDate d = civil_date(days, date1904);
  if (style == DateStyle::Date)
    std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld", d.year, d.month, d.day);
  else
    std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld %02d:%02d:%02d", d.year, d.month, d.day, hh, mm, ss);
  return buf;
}

}  // namespace zelmar
