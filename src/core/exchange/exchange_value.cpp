#include "core/exchange/exchange_value.h"

#include "core/exchange/numbers.h"

namespace zelmar {

double ExchangeValue::number() const {
  switch (kind()) {
    case Kind::Integer: return as_integer();
    case Kind::Single: return as_single();
    case Kind::Double: return as_double();
    default: return 0;
  }
}

std::string ExchangeValue::written() const {
  switch (kind()) {
    case Kind::Integer: return std::to_string(as_integer());
    case Kind::Single: return format_single(as_single());
    case Kind::Double: return format_double(as_double());
    case Kind::Text: {
      std::string out = "\"";
      for (char c : as_text()) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
      }
      out.push_back('"');
      return out;
    }
    case Kind::Empty: return {};
  }
  return {};
}

}  // namespace zelmar
