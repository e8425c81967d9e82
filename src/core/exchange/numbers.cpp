#include "core/exchange/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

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

}  // namespace

void append_double(std::string& out, double value) { append_plain(out, to_decimal(value, 15), 0); }

void append_single(std::string& out, float value) {
  // 7 significant digits of the float itself; the float is exactly representable as double
  append_plain(out, to_decimal(static_cast<double>(value), 7), 0);
}

void append_fixed(std::string& out, double value, int decimals) {
  Decimal d = to_decimal(value, 15);
  round_fraction(d, decimals);
  append_plain(out, d, decimals);
}

std::string format_double(double value) {
  std::string s;
  append_double(s, value);
  return s;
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

#include "core/error.h"

namespace zelmar {

double read_depth_field(std::string_view field, std::string_view text) {
  if (auto v = read_decimal(text)) return *v;
  throw Error(std::string(field) + " \"" + std::string(text) + "\" 不是数字");
}

}  // namespace zelmar
