#include "core/exchange/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zelmar {
namespace {

/// Significant digits and decimal exponent of a value: value = 0.d1d2d3... x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exponent = 0;
};

Decimal to_decimal(double value, int significant) {
  Decimal d;
  if (value == 0.0 || !std::isfinite(value)) return d;
  char buf[64];
  // d.dddde+XX with `significant` digits in all
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                           significant - 1);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  if (s.front() == '-') {
    d.negative = true;
    s.remove_prefix(1);
  }
  const auto e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  d.exponent = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

/// Rounds the decimal digits to `decimals` fraction digits, half away from zero.
Decimal round_fraction(Decimal d, int decimals) {
  const int keep = d.exponent + decimals;  // digits that stay
  if (keep < 0 || static_cast<int>(d.digits.size()) <= keep) {
    if (keep < 0) d.digits.clear();
    return d;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

/// Plain notation with at least `min_fraction` fraction digits (zeros added) and no trailing
/// zeros beyond them.
std::string plain(const Decimal& d, int min_fraction) {
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  std::string integer_part = "0";
  std::string fraction;
  if (n > 0) {
    if (e > 0) {
      integer_part = d.digits.substr(0, static_cast<std::size_t>(std::min(e, n)));
      if (e > n) integer_part.append(static_cast<std::size_t>(e - n), '0');
      if (e < n) fraction = d.digits.substr(static_cast<std::size_t>(e));
    } else {
      fraction = std::string(static_cast<std::size_t>(-e), '0') + d.digits;
    }
  }
  while (static_cast<int>(fraction.size()) < min_fraction) fraction.push_back('0');
  std::string out;
  if (d.negative && !d.digits.empty()) out.push_back('-');
  out += integer_part;
  if (!fraction.empty()) {
    out.push_back('.');
    out += fraction;
  }
  return out;
}

}  // namespace

std::string format_double(double value) { return plain(to_decimal(value, 15), 0); }

std::string format_single(float value) {
  // 7 significant digits of the float itself; the float is exactly representable as double
  return plain(to_decimal(static_cast<double>(value), 7), 0);
}

std::string format_fixed(double value, int decimals) {
  return plain(round_fraction(to_decimal(value, 15), decimals), decimals);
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
