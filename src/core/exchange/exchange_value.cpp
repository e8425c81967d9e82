#include "core/exchange/exchange_value.h"

#include <algorithm>
#include <charconv>

#include "core/base/gbk.h"
#include "core/base/numbers.h"

namespace zelmar {

double ExchangeValue::number() const {
  switch (kind()) {
    case Kind::Integer: return as_integer();
    case Kind::Single: return as_single();
    case Kind::Double: return as_double();
    default: return 0;
  }
}

void ExchangeValue::append_to(std::string& out) const {
  switch (kind()) {
    case Kind::Integer: {
      char buf[16];
      out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, as_integer()).ptr - buf));
      return;
    }
    case Kind::Single: append_single(out, as_single()); return;
    case Kind::Double: append_double(out, as_double()); return;
    case Kind::Text: append_text(out, as_text()); return;
    case Kind::Empty: return;
  }
}

void ExchangeValue::append_text(std::string& out, std::string_view text) {
  out.push_back('"');
  // most texts are plain ASCII without quotes: as they are
  if (std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F && c != '"';
      })) {
    out += text;
    out.push_back('"');
    return;
  }
  const std::size_t begin = out.size();
  std::size_t start = 0;
  for (std::size_t q = text.find('"'); q != std::string_view::npos; q = text.find('"', start)) {
    append_gbk(out, text.substr(start, q + 1 - start));
    out.push_back('"');
    start = q + 1;
  }
  append_gbk(out, text.substr(start));
  // a control character would break the row (CR, LF) or the text (NUL): a blank instead
  for (std::size_t i = begin; i < out.size(); ++i)
    if (static_cast<unsigned char>(out[i]) < 0x20 || out[i] == 0x7F) out[i] = ' ';
  out.push_back('"');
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
