#include "core/workbook/cell_value.h"

#include <cmath>

#include "core/base/numbers.h"

namespace zelmar {

ExchangeValue CellValue::to_exchange() const {
  switch (kind_) {
    case Kind::Number:
    case Kind::Boolean: return ExchangeValue::real(number_);
    case Kind::Text:
    case Kind::Date:
    case Kind::Error: return ExchangeValue::text(std::string(as_text()));
    case Kind::Empty:
    case Kind::NoResult: break;
  }
  return ExchangeValue::empty();
}

std::string CellValue::shown() const {
  switch (kind_) {
    case Kind::Number:
    case Kind::Boolean:
      if (number_ != number_) return "NaN";
      if (std::isinf(number_)) return number_ > 0 ? "无穷大" : "负无穷大";
      return format_double(number_);
    case Kind::Text:
    case Kind::Date:
    case Kind::Error: return "\"" + std::string(as_text()) + "\"";
    case Kind::NoResult: return "（公式，无计算结果）";
    case Kind::Empty: break;
  }
  return "（空）";
}

std::string_view kind_name(CellValue::Kind kind) {
  switch (kind) {
    case CellValue::Kind::Empty: return "空";
    case CellValue::Kind::Number: return "数字";
    case CellValue::Kind::Text: return "文本";
    case CellValue::Kind::Date: return "日期";
    case CellValue::Kind::Boolean: return "逻辑值";
    case CellValue::Kind::Error: return "错误值";
    case CellValue::Kind::NoResult: return "无结果的公式";
  }
  return {};
}

}  // namespace zelmar
