#include "core/workbook/xlsx/inline_text.h"

namespace zelmar {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void InlineText::start(const XmlName& name, const XmlAttributes& a) {
  if (name.local == "rPh") {
    ++phonetic_;
  } else if (name.local == "t" && phonetic_ == 0) {
    in_t_ = true;
    const char* space = a.find(kXmlNamespace, "space");
    preserve_ = space && std::string_view(space) == "preserve";
    t_start_ = text_.size();
  }
}

void InlineText::end(const XmlName& name) {
  if (name.local == "rPh") {
    if (phonetic_ > 0) --phonetic_;
  } else if (name.local == "t" && in_t_) {
    in_t_ = false;
    if (!preserve_) {
      std::size_t end = text_.size();
      while (end > t_start_ && is_space(text_[end - 1])) --end;
      std::size_t begin = t_start_;
      while (begin < end && is_space(text_[begin])) ++begin;
      text_.erase(end);
      text_.erase(t_start_, begin - t_start_);
    }
  }
}

}  // namespace zelmar
