#pragma once

#include <string>
#include <string_view>

#include "core/workbook/zip/xml_handler.h"

namespace zelmar {

/// Collects the text of a string item, <si> of the shared strings or <is> of a cell: its <t>
/// directly or in rich-text runs <r>, without the phonetic runs <rPh>. Without
/// xml:space="preserve" the white space at the ends of a <t> is dropped.
class InlineText {
 public:
  void clear() {
    text_.clear();
    in_t_ = false;
    phonetic_ = 0;
  }
  void start(const XmlName& name, const XmlAttributes& a);
  void end(const XmlName& name);
  void text(std::string_view data) {
    if (in_t_) text_.append(data);
  }
  const std::string& value() const { return text_; }

 private:
  std::string text_;
  std::size_t t_start_ = 0;
  bool in_t_ = false;
  bool preserve_ = false;
  int phonetic_ = 0;
};

}  // namespace zelmar
