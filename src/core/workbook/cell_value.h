#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/exchange/exchange_value.h"

namespace zelmar {

/// The value of one workbook cell as a reader gives it. A text is a view: of the workbook's own
/// store for a cell read from a sheet, of the caller's string for a value being added to one.
class CellValue {
 public:
  /// Between a date's text and the text its format shows (date_cell_text).
  static constexpr char kShownSeparator = '\x1F';

  enum class Kind : std::uint8_t {
    Empty,
    Number,
    Text,
    Date,      // a date or time cell, with the text the reader gives for it
    Boolean,   // 0 or 1; reads as that number wherever a figure is read
    Error,     // a formula's error result, as its text: "#DIV/0!"
    NoResult,  // a formula saved without its result
  };

  constexpr CellValue() = default;
  static constexpr CellValue number(double v) { return CellValue(Kind::Number, v, {}); }
  static constexpr CellValue text(std::string_view utf8) { return CellValue(Kind::Text, 0, utf8); }
  static constexpr CellValue date(std::string_view utf8) { return CellValue(Kind::Date, 0, utf8); }
  static constexpr CellValue boolean(bool v) { return CellValue(Kind::Boolean, v ? 1 : 0, {}); }
  static constexpr CellValue error(std::string_view code) { return CellValue(Kind::Error, 0, code); }
  static constexpr CellValue no_result() { return CellValue(Kind::NoResult, 0, {}); }
  /// The same kind and number with another view of the text (the store's own copy).
  constexpr CellValue with_text(std::string_view utf8) const { return CellValue(kind_, number_, utf8); }

  constexpr Kind kind() const { return kind_; }
  constexpr bool is_empty() const { return kind_ == Kind::Empty; }
  /// Number and boolean cells hold a number.
  constexpr bool holds_number() const { return kind_ == Kind::Number || kind_ == Kind::Boolean; }
  /// Texts, dates and error values hold a text.
  constexpr bool holds_text() const { return kind_ == Kind::Text || kind_ == Kind::Date || kind_ == Kind::Error; }
  constexpr double as_number() const { return number_; }
  /// The text; of a date its date_text ("2013-06-19"), as `cells` lists it.
  constexpr std::string_view as_text() const {
    return kind_ == Kind::Date ? text_.substr(0, text_.find(kShownSeparator)) : text_;
  }
  /// A date as its number format shows it ("2013年6月19日"), for the hole sheet; any other
  /// cell's text.
  constexpr std::string_view date_as_shown() const {
    const auto at = kind_ == Kind::Date ? text_.find(kShownSeparator) : std::string_view::npos;
    return at == std::string_view::npos ? text_ : text_.substr(at + 1);
  }
  /// The text as a sheet stores it: a date's two texts with U+001F between them (date_text.h).
  constexpr std::string_view stored_text() const { return text_; }

  /// Number to double, text to text, empty to empty (dates as their text).
  ExchangeValue to_exchange() const;
  /// The cell as it would be shown to the user in a message.
  std::string shown() const;

  constexpr bool operator==(const CellValue& o) const {
    return kind_ == o.kind_ && number_ == o.number_ && text_ == o.text_;
  }

 private:
  constexpr CellValue(Kind k, double n, std::string_view t) : kind_(k), number_(n), text_(t) {}
  Kind kind_ = Kind::Empty;
  double number_ = 0;
  std::string_view text_;
};

/// The kind's name as `cells` and the check show it: "数字", "文本", "日期", …
std::string_view kind_name(CellValue::Kind kind);

}  // namespace zelmar
