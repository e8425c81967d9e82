#pragma once

#include <string>
#include <variant>

#include "core/exchange/exchange_value.h"

namespace zelmar {

/// The value of one workbook cell as the reader gives it.
class CellValue {
 public:
  enum class Kind { Empty, Number, Text, Other };

  CellValue() = default;
  static CellValue number(double v) { return CellValue(Kind::Number, v, {}); }
  static CellValue text(std::string utf8) { return CellValue(Kind::Text, 0, std::move(utf8)); }
  /// A date, time or other kind of cell, with the text the reader gives for it.
  static CellValue other(std::string utf8) { return CellValue(Kind::Other, 0, std::move(utf8)); }

  Kind kind() const { return kind_; }
  bool is_empty() const { return kind_ == Kind::Empty; }
  double as_number() const { return number_; }
  /// The text of a text or other cell.
  const std::string& as_text() const { return text_; }

  /// Number to double, text to text, empty to empty (other kinds as their text).
  ExchangeValue to_exchange() const;
  /// The cell as it would be shown to the user in a message.
  std::string shown() const;

  bool operator==(const CellValue&) const = default;

 private:
  CellValue(Kind k, double n, std::string t) : kind_(k), number_(n), text_(std::move(t)) {}
  Kind kind_ = Kind::Empty;
  double number_ = 0;
  std::string text_;
};

}  // namespace zelmar
