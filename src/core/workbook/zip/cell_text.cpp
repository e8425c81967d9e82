#include "core/workbook/zip/cell_text.h"

#include <charconv>
#include <cmath>

namespace zelmar {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

/// Reads an unsigned integer of at most `max_digits` digits at `s`, advancing it.
bool read_int(std::string_view& s, long& out, std::size_t max_digits = 9) {
  std::size_t n = 0;
  out = 0;
  while (n < s.size() && n < max_digits && s[n] >= '0' && s[n] <= '9') out = out * 10 + (s[n++] - '0');
  s.remove_prefix(n);
  return n > 0;
}

bool take(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

long days_from_civil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<IsoDate> iso_date_serial(std::string_view s, bool date1904) {
  s = trimmed(s);
  long y = 0, m = 0, d = 0, hh = 0, mm = 0;
  double ss = 0;
  if (!read_int(s, y, 5) || !take(s, '-') || !read_int(s, m, 2) || !take(s, '-') || !read_int(s, d, 2)) return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  bool has_time = false;
  if (take(s, 'T') || take(s, ' ')) {
    if (!read_int(s, hh, 2) || !take(s, ':') || !read_int(s, mm, 2)) return std::nullopt;
    if (take(s, ':')) {
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), ss);
      if (ec != std::errc()) return std::nullopt;
      s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    }
    has_time = hh != 0 || mm != 0 || ss != 0;
  }
  if (!s.empty() && s != "Z") return std::nullopt;  // a time zone offset is not kept by spreadsheets
  const long z = days_from_civil(y, m, d);
  double serial;
  if (date1904) {
    serial = static_cast<double>(z + 24107);
  } else {
    long days = z + 25569;
    if (days < 61) --days;
    serial = static_cast<double>(days);
  }
  serial += (static_cast<double>(hh) * 3600 + static_cast<double>(mm) * 60 + ss) / 86400.0;
  return IsoDate{serial, has_time};
}

std::optional<double> iso_duration_days(std::string_view s) {
  s = trimmed(s);
  const bool negative = take(s, '-');
  if (!take(s, 'P')) return std::nullopt;
  double seconds = 0;
  bool in_time = false, any = false;
  while (!s.empty()) {
    if (take(s, 'T')) {
      in_time = true;
      continue;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end == s.data() + s.size()) return std::nullopt;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    const char unit = s.front();
    s.remove_prefix(1);
    if (unit == 'D' && !in_time) seconds += v * 86400;
    else if (unit == 'H' && in_time) seconds += v * 3600;
    else if (unit == 'M' && in_time) seconds += v * 60;
    else if (unit == 'S' && in_time) seconds += v;
    else return std::nullopt;
    any = true;
  }
  if (!any) return std::nullopt;
  return (negative ? -seconds : seconds) / 86400.0;
}

}  // namespace zelmar
