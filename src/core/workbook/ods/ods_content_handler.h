#pragma once

#include <string>
#include <vector>

#include "core/workbook/ods/ods_styles.h"
#include "core/workbook/workbook.h"
#include "core/workbook/zip/xml_handler.h"

namespace zelmar {

/// Reads content.xml of an OpenDocument spreadsheet as it streams past: each table:table is a
/// sheet, in document order. A repeated row or cell is stored once per repeat only when it
/// holds something; an empty repeat costs nothing however long it is.
class OdsContentHandler : public XmlHandler {
 public:
  explicit OdsContentHandler(OdsStyles& styles) : styles_(styles) {}
  void start(const XmlName& name, const XmlAttributes& attributes) override;
  void end(const XmlName& name) override;
  void text(std::string_view data) override;
  std::vector<Sheet> take_sheets() && { return std::move(sheets_); }

 private:
  enum class Type : std::uint8_t { None, Number, String, Date, Time, Boolean };
  struct Pending {
    int column;
    CellValue::Kind kind;
    double number;
    std::size_t text_offset, text_length;
  };
  void start_table(const XmlAttributes& a);
  void start_row(const XmlAttributes& a);
  void end_row();
  void start_cell(const XmlAttributes& a);
  void end_cell();
  void add_raw_text(std::string_view data);
  void add_text(std::string_view data);
  std::string_view column_style(int column) const;
  [[noreturn]] void fail(const std::string& what) const;

  OdsStyles& styles_;
  std::vector<Sheet> sheets_;
  bool in_body_ = false;
  int table_depth_ = 0;  // tables inside cells are not sheets
  SheetBuilder sheet_;
  std::size_t sheet_cells_ = 0;
  std::size_t sheet_text_bytes_ = 0;
  std::vector<std::pair<int, std::string>> column_styles_;  // (last column, default cell style)
  int columns_declared_ = 0;
  int row_ = 0;  // rows before the current one
  int row_repeat_ = 1;
  bool in_row_ = false;
  std::vector<Pending> pending_;
  std::string pending_text_;
  std::size_t row_text_bytes_ = 0;  // of the row's cells, once per column repeat

  int column_ = 0;  // columns before the current cell
  bool in_cell_ = false;
  int cell_repeat_ = 1;
  Type type_ = Type::None;
  bool error_ = false;
  bool formula_ = false;
  bool has_value_ = false;
  bool has_string_value_ = false;
  double number_ = 0;
  std::string cell_text_;
  std::string string_value_;  // office:string-value, which stands before the paragraphs, or a date's text
  int paragraphs_ = 0;
  int in_paragraph_ = 0;
  bool pending_space_ = false;
  int annotation_ = 0;
};

}  // namespace zelmar
