#include "core/workbook/date_text.h"

#include <climits>
#include <cmath>
#include <cstdio>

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

}  // namespace

std::optional<DateStyle> date_style(int format_id, std::string_view code) {
  switch (format_id) {
    case 14: case 15: case 16: case 17: return DateStyle::Date;
    case 18: case 19: case 20: case 21: case 45: case 46: case 47: return DateStyle::Time;
    case 22: return DateStyle::DateTime;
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
  const CivilDate start = date1904 ? CivilDate{1904, 1, 2} : CivilDate{1900, 1, 1};
  const CivilDate d = from_day_number(day_number(start) + (days > 1 ? days - 1 : 0));
  if (style == DateStyle::Date)
    std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld", d.year, d.month, d.day);
  else
    std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld %02d:%02d:%02d", d.year, d.month, d.day, hh, mm, ss);
  return buf;
}

}  // namespace zelmar
