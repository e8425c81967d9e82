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
  /// What a cell of style `cell_style` shows: a date, a date and time, a time, or nothing.
  std::optional<DateStyle> date_style_of(std::string_view cell_style) const;

 private:
  struct CellStyle {
    std::string data_style;
    std::string parent;
  };
  std::unordered_map<std::string, DateStyle> data_styles_;
  std::unordered_map<std::string, CellStyle> cell_styles_;
  std::string open_date_style_;  // the number:date-style being read
  bool open_has_time_ = false;
};

}  // namespace zelmar
