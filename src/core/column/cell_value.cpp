#include "core/column/cell_value.h"

#include "core/exchange/numbers.h"

namespace zelmar {

ExchangeValue CellValue::to_exchange() const {
  switch (kind_) {
    case Kind::Number: return ExchangeValue::real(number_);
    case Kind::Text:
    case Kind::Other: return ExchangeValue::text(text_);
    case Kind::Empty: break;
  }
  return ExchangeValue::empty();
}

std::string CellValue::shown() const {
  switch (kind_) {
    case Kind::Number: return format_double(number_);
    case Kind::Text:
    case Kind::Other: return "\"" + text_ + "\"";
    case Kind::Empty: break;
  }
  return "（空）";
}

}  // namespace zelmar
