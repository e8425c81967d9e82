#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/workbook/date_text.h"
#include "core/workbook/zip/xml_handler.h"

namespace zelmar {

/// The data styles of an OpenDocument spreadsheet that show a date or a time, and the cell
/// styles that use them, collected from styles.xml and the automatic styles of content.xml.
class OdsStyles {
 public:
  void start(const XmlName& name, const XmlAttributes& attributes);
  void end(const XmlName& name);
  /// Character data outside the body: the words between a date style's parts.
  void text(std::string_view data);
  /// What a cell of style `cell_style` shows: a date (with the pattern of its parts), a date and
  /// time, a time; null for anything else.
  const DateFormat* date_style_of(std::string_view cell_style) const;

 private:
  struct CellStyle {
    std::string data_style;
    std::string parent;
  };
  std::unordered_map<std::string, DateFormat> data_styles_;
  std::unordered_map<std::string, CellStyle> cell_styles_;
  std::string open_date_style_;  // the number:date-style being read
  bool open_has_time_ = false;
  std::string open_code_;  // its parts as a number format code: yyyy"年"m"月"d"日"
  bool in_text_ = false;   // inside its number:text
};

}  // namespace zelmar
