#pragma once

#include <string>

#include "core/workbook/workbook.h"
#include "core/workbook/xlsx/inline_text.h"
#include "core/workbook/xlsx/shared_strings.h"
#include "core/workbook/xlsx/xlsx_styles.h"
#include "core/workbook/zip/xml_handler.h"

namespace zelmar {

/// Reads the cells of one worksheet part, <sheetData>, into a sheet as they stream past.
class XlsxSheetHandler : public XmlHandler {
 public:
  XlsxSheetHandler(int position, std::string name, const SharedStrings& strings, const XlsxStyles& styles,
                   bool date1904);
  void start(const XmlName& name, const XmlAttributes& attributes) override;
  void end(const XmlName& name) override;
  void text(std::string_view data) override;
  /// The cells read, not yet finished into a sheet.
  SheetBuilder take() && { return std::move(sheet_); }

 private:
  enum class Type : std::uint8_t { Number, Shared, Text, Inline, Boolean, Error, Date };
  void start_cell(const XmlAttributes& a);
  void end_cell();
  [[noreturn]] void fail(const std::string& what) const;

  int position_;
  SheetBuilder sheet_;
  const SharedStrings& strings_;
  const XlsxStyles& styles_;
  bool date1904_;

  bool in_data_ = false;
  int row_ = 0;
  int column_ = 0;
  bool in_cell_ = false;
  Type type_ = Type::Number;
  std::size_t style_ = 0;
  bool has_formula_ = false;
  bool has_value_ = false;
  bool in_value_ = false;
  bool in_inline_ = false;
  std::string value_;
  InlineText inline_;
  std::string scratch_;
  std::size_t cells_ = 0;
  std::size_t text_bytes_ = 0;
};

}  // namespace zelmar
