#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zelmar {

/// One value of an exchange-file row, of one of the five kinds the files know.
class ExchangeValue {
 public:
  enum class Kind { Integer, Single, Double, Text, Empty };

  ExchangeValue() = default;  // empty
  static ExchangeValue integer(std::int32_t value) { return ExchangeValue(value); }
  static ExchangeValue single(float value) { return ExchangeValue(value); }
  static ExchangeValue real(double value) { return ExchangeValue(value); }
  static ExchangeValue text(std::string utf8) { return ExchangeValue(std::move(utf8)); }
  static ExchangeValue empty() { return ExchangeValue(); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  std::int32_t as_integer() const { return std::get<std::int32_t>(value_); }
  float as_single() const { return std::get<float>(value_); }
  double as_double() const { return std::get<double>(value_); }
  const std::string& as_text() const { return std::get<std::string>(value_); }
  /// The numeric value of an integer, single or double; 0 for text and empty.
  double number() const;

  /// The value as it stands in a row, text still UTF-8 (the writer recodes it).
  std::string written() const;
  /// The value as it stands in a row of the file, texts in GBK, appended to `out`.
  void append_to(std::string& out) const;
  /// A UTF-8 text as a text value stands in a row: quoted, quotes doubled, in GBK, control
  /// characters as blanks.
  static void append_text(std::string& out, std::string_view utf8);

  bool operator==(const ExchangeValue& other) const = default;

 private:
  explicit ExchangeValue(std::int32_t v) : value_(v) {}
  explicit ExchangeValue(float v) : value_(v) {}
  explicit ExchangeValue(double v) : value_(v) {}
  explicit ExchangeValue(std::string v) : value_(std::move(v)) {}

  std::variant<std::int32_t, float, double, std::string, std::monostate> value_{std::monostate{}};
};

}  // namespace zelmar
