#include "core/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelmar {
namespace {

/// Significant digits and decimal exponent of a value: value = 0.d1d2d3... x 10^exponent.
struct Decimal {
  bool negative = false;
  char digits[24];  // no leading zeros; none for zero
  int count = 0;
  int exponent = 0;
};

/// The digits of d.dddde+XX as to_chars writes it.
void parse_scientific(Decimal& d, const char* p, const char* end) {
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  d.exponent = exponent + 1;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

Decimal to_decimal(double value, int significant) {
  Decimal d;
  if (value == 0.0 || !std::isfinite(value)) return d;
  char buf[64];
  if (significant == 15) {
    // The shortest digits that read back as the value. When there are at most 15 of them they
    // are the value rounded to 15 digits too: a double lies within 1.2e-16 of them, far less
    // than half a step of 15 digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    parse_scientific(d, buf, res.ptr);
    if (d.count <= 15) return d;
    d = Decimal();
  }
  // d.dddde+XX with `significant` digits in all
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
  parse_scientific(d, buf, res.ptr);
  return d;
}

/// Rounds the decimal digits to `decimals` fraction digits, half away from zero.
void round_fraction(Decimal& d, int decimals) {
  const int keep = d.exponent + decimals;  // digits that stay
  if (keep < 0) {
    d.count = 0;
    return;
  }
  if (d.count <= keep) return;
  const bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      for (int k = d.count; k > 0; --k) d.digits[k] = d.digits[k - 1];
      d.digits[0] = '1';
      ++d.count;
      ++d.exponent;
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

/// Appends plain notation with at least `min_fraction` fraction digits (zeros added) and no
/// trailing zeros beyond them.
void append_plain(std::string& out, const Decimal& d, int min_fraction) {
  const int n = d.count;
  const int e = d.exponent;
  if (d.negative && n > 0) out.push_back('-');
  int fraction = 0;
  if (n == 0) {
    out.push_back('0');
  } else if (e > 0) {
    out.append(d.digits, static_cast<std::size_t>(std::min(e, n)));
    if (e > n) out.append(static_cast<std::size_t>(e - n), '0');
    if (e < n) {
      out.push_back('.');
      out.append(d.digits + e, static_cast<std::size_t>(n - e));
      fraction = n - e;
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-e), '0');
    out.append(d.digits, static_cast<std::size_t>(n));
    fraction = n - e;
  }
  if (fraction < min_fraction) {
    if (fraction == 0) out.push_back('.');
    out.append(static_cast<std::size_t>(min_fraction - fraction), '0');
  }
}

/// The value as a whole number of 10^-scale, when it is one with at most 15 digits and a scale
/// up to 9 (most figures: 62.5 is 625 of 10^-1), at the smallest such scale. The quotient of two
/// doubles is rounded correctly, so units / 10^scale == value means that the decimal
/// units x 10^-scale reads back as the value; at most 15 digits, it is the value at 15 digits.
constexpr std::uint64_t kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                   10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                                   1000000000000000, 10000000000000000};

struct Scaled {
  bool negative;
  std::uint64_t units;
  int scale;
};
std::optional<Scaled> scaled(double value) {
  static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (value == 0.0 || !std::isfinite(value)) return std::nullopt;
  const double magnitude = std::fabs(value);
  for (int scale = 0; scale < 10; ++scale) {
    const double units = magnitude * kPowers[scale];
    if (units >= 1e15) return std::nullopt;
    if (units == std::trunc(units) && units / kPowers[scale] == magnitude) {
      Scaled s{value < 0, static_cast<std::uint64_t>(units), scale};
      for (; s.scale > 0 && s.units % 10 == 0; --s.scale) s.units /= 10;  // 4338560 of 10^-5: 433856 of 10^-4
      return s;
    }
  }
  return std::nullopt;
}

/// Whole units of 10^-decimals in plain notation with exactly that many fraction digits.
void append_units(std::string& out, bool negative, std::uint64_t units, int decimals) {
  char digits[24];
  const auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, units).ptr - digits);
  if (negative && units != 0) out.push_back('-');
  if (length <= decimals) {
    out += "0.";
    out.append(static_cast<std::size_t>(decimals - length), '0');
    out.append(digits, static_cast<std::size_t>(length));
    return;
  }
  out.append(digits, static_cast<std::size_t>(length - decimals));
  if (decimals > 0) {
    out.push_back('.');
    out.append(digits + length - decimals, static_cast<std::size_t>(decimals));
  }
}

/// The shortest digits that read back as the value, in plain notation ("-0.25", "540"), when
/// there are at most 15 significant digits among them; else nothing. Two decimals of at most 15
/// digits never read as the same double, so these are the digits to_decimal finds at 15 digits:
/// the same text, without taking the digits apart. Nothing for 0, which is written "0".
std::string_view shortest_plain(double value, char (&buf)[64]) {
  if (value == 0.0 || !std::isfinite(value)) return {};
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) return {};  // beyond 63 characters: many digits anyway
  // the digits from the first to the last that is not 0 (the zeros that end a whole number are
  // no digits of its own)
  int significant = 0, pending_zeros = 0;
  for (const char* p = buf; p < res.ptr; ++p) {
    if (*p == '0') {
      if (significant > 0) ++pending_zeros;
    } else if (*p >= '1' && *p <= '9') {
      significant += pending_zeros + 1;
      pending_zeros = 0;
    }
  }
  if (significant > 15) return {};
  return std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
}

/// The plain digits of shortest_plain, rounded half away from zero to `decimals` fraction
/// digits and written with exactly that many; "-" only when a digit other than 0 is left.
void append_rounded(std::string& out, std::string_view plain, int decimals) {
  const bool negative = plain.front() == '-';
  if (negative) plain.remove_prefix(1);
  const std::size_t dot = plain.find('.');
  const std::string_view whole = plain.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : plain.substr(dot + 1);
  const std::size_t keep = static_cast<std::size_t>(decimals);
  char digits[80];  // the whole part and the fraction digits kept, after a place for a carry
  char* begin = digits + 1;
  std::size_t n = 0;
  for (char c : whole) begin[n++] = c;
  for (std::size_t i = 0; i < keep; ++i) begin[n++] = i < fraction.size() ? fraction[i] : '0';
  std::size_t whole_size = whole.size();
  if (fraction.size() > keep && fraction[keep] >= '5') {
    std::size_t i = n;
    while (i > 0 && begin[i - 1] == '9') begin[--i] = '0';
    if (i > 0) {
      ++begin[i - 1];
    } else {
      *--begin = '1';
      ++n;
      ++whole_size;
    }
  }
  if (negative && std::any_of(begin, begin + n, [](char c) { return c != '0'; })) out.push_back('-');
  out.append(begin, whole_size);
  if (keep > 0) {
    out.push_back('.');
    out.append(begin + whole_size, keep);
  }
}

}  // namespace

void append_double(std::string& out, double value) {
  if (const auto s = scaled(value)) {
    append_units(out, s->negative, s->units, s->scale);
    return;
  }
  char buf[64];
  if (const std::string_view plain = shortest_plain(value, buf); !plain.empty()) {
    out += plain;
    return;
  }
  append_plain(out, to_decimal(value, 15), 0);
}

void append_single(std::string& out, float value) {
  // 7 significant digits of the float itself; the float is exactly representable as double
  append_plain(out, to_decimal(static_cast<double>(value), 7), 0);
}

void append_fixed(std::string& out, double value, int decimals) {
  if (const auto s = scaled(value); s && decimals >= 0 && decimals <= 4) {  // units x 10^4 < 2^64
    if (s->scale <= decimals) {
      append_units(out, s->negative, s->units * kTens[decimals - s->scale], decimals);
      return;
    }
    // half away from zero: up when the digits dropped are half a unit of the last one kept or more
    const std::uint64_t step = kTens[s->scale - decimals];
    const std::uint64_t kept = s->units / step + (2 * (s->units % step) >= step ? 1 : 0);
    append_units(out, s->negative, kept, decimals);
    return;
  }
  char buf[64];
  if (const std::string_view plain = shortest_plain(value, buf); !plain.empty() && decimals >= 0 && decimals <= 15) {
    append_rounded(out, plain, decimals);
    return;
  }
  Decimal d = to_decimal(value, 15);
  round_fraction(d, decimals);
  append_plain(out, d, decimals);
}

double to_tenth_micron(double value) {
  const double rounded = std::round(value * 1e4) / 1e4;
  return rounded == 0 ? 0.0 : rounded;
}

std::string format_double(double value) {
  std::string s;
  append_double(s, value);
  return s;
}

std::string format_shown(double value) {
  if (value != value) return "NaN";
  if (std::isinf(value)) return value > 0 ? "无穷大" : "负无穷大";
  if (std::fabs(value) < 1e15) return format_double(value);
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string format_single(float value) {
  std::string s;
  append_single(s, value);
  return s;
}

std::string format_fixed(double value, int decimals) {
  std::string s;
  append_fixed(s, value, decimals);
  return s;
}

std::optional<double> read_decimal(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t int_digits = 0, frac_digits = 0;
  while (digit(i)) ++i, ++int_digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++frac_digits;
  }
  if (int_digits + frac_digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit(i)) return std::nullopt;
    while (digit(i)) ++i;
  }
  if (i != text.size()) return std::nullopt;
  std::string body(text.substr(start));
  if (body.front() == '.') body.insert(body.begin(), '0');
  double value = 0;
  auto res = std::from_chars(body.data(), body.data() + body.size(), value);
  if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace zelmar

#include "core/base/error.h"

namespace zelmar {

double read_depth_field(std::string_view field, std::string_view text) {
  if (auto v = read_decimal(text)) return *v;
  throw Error(std::string(field) + " \"" + std::string(text) + "\" 不是数字", ErrorPlace::of_field(kDepthFieldKey));
}

}  // namespace zelmar
