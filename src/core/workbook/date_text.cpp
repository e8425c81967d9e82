#include "core/workbook/date_text.h"

#include <cmath>
#include <cstdio>

namespace zelmar {

std::optional<DateStyle> date_style(int format_id, std::string_view code) {
  if (format_id >= 14 && format_id <= 17) return DateStyle::Date;
  if (format_id >= 18 && format_id <= 21) return DateStyle::Time;
  if (format_id == 22) return DateStyle::DateTime;
  if (format_id >= 45 && format_id <= 47) return DateStyle::Time;
  if (format_id < 164) return std::nullopt;
  bool has_date = false, has_time = false, quoted = false;
  int bracket = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\\' || c == '_' || c == '*') {
      ++i;
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '[') ++bracket;
    else if (c == ']' && bracket > 0) --bracket;
    if (bracket > 0) continue;
    switch (c) {
      case 'y': case 'Y': case 'd': case 'D': has_date = true; break;
      case 'h': case 'H': case 's': case 'S': has_time = true; break;
      case 'm': case 'M': has_date = true; break;
      default: break;
    }
  }
  if (has_date && has_time) return DateStyle::DateTime;
  if (has_date) return DateStyle::Date;
  if (has_time) return DateStyle::Time;
  return std::nullopt;
}

std::string date_text(double serial, bool date1904, DateStyle style) {
  long days = static_cast<long>(std::floor(serial));
  long seconds = std::lround((serial - static_cast<double>(days)) * 86400.0);
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  // days since 1970-01-01
  long z = date1904 ? days - 24107 : (days < 61 ? days + 1 : days) - 25569;
  // the civil date of day z (Howard Hinnant's algorithm)
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2);
  char buf[40];
  switch (style) {
    case DateStyle::Date: std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld", y, m, d); break;
    case DateStyle::DateTime:
      std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld %02ld:%02ld:%02ld", y, m, d, seconds / 3600,
                    seconds / 60 % 60, seconds % 60);
      break;
    case DateStyle::Time:
      std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
      break;
  }
  return buf;
}

}  // namespace zelmar
