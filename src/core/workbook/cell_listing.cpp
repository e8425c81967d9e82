#include "core/workbook/cell_listing.h"

#include <charconv>

#include "core/base/json_text.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

std::string_view kind_id(CellValue::Kind kind) {
  switch (kind) {
    case CellValue::Kind::Number: return "number";
    case CellValue::Kind::Text: return "text";
    case CellValue::Kind::Date: return "date";
    case CellValue::Kind::Boolean: return "boolean";
    case CellValue::Kind::Error: return "error";
    case CellValue::Kind::NoResult: return "no-result";
    case CellValue::Kind::Empty: break;
  }
  return "empty";
}

std::string tsv_field(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

/// Calls `f(sheet number, sheet, entry)` for every cell listed.
template <typename F>
void each_cell(const Workbook& workbook, int only, F f) {
  for (int s = 1; s <= workbook.sheet_count(); ++s) {
    if (only != 0 && s != only) continue;
    const Sheet& sheet = workbook.sheet(s);
    for (const Sheet::Entry& e : sheet.entries()) f(s, sheet, e);
  }
  // the hole sheet, which takes no number among the others, comes last as sheet 0
  if (const Sheet* hole = workbook.hole_sheet(); hole && only == 0)
    for (const Sheet::Entry& e : hole->entries()) f(kHoleSheet, *hole, e);
}

std::string reference(const Sheet::Entry& e) { return column_letter(e.column) + std::to_string(e.row); }

}  // namespace

std::string listed_value(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Number: {
      char buf[32];
      const auto r = std::to_chars(buf, buf + sizeof buf, cell.as_number());
      return std::string(buf, r.ptr);
    }
    case CellValue::Kind::Boolean: return cell.as_number() != 0 ? "TRUE" : "FALSE";
    case CellValue::Kind::NoResult:
    case CellValue::Kind::Empty: return {};
    default: break;
  }
  return std::string(cell.as_text());
}

std::string row_listing(const Workbook& workbook, int sheet, int row) {
  std::string out = sheet_label(sheet) + "，第" + std::to_string(row) + "行\n";
  const Sheet* found = sheet == kHoleSheet                              ? workbook.hole_sheet()
                       : sheet >= 1 && sheet <= workbook.sheet_count() ? &workbook.sheet(sheet)
                                                                       : nullptr;
  if (!found) return out;
  const Sheet& s = *found;
  if (s.row(row).empty()) return out + "（这一行没有任何内容）\n";
  for (const Sheet::Entry& e : s.row(row)) {
    const CellValue v = s.value_of(e);
    const CellValue heading = s.heading(e.column);
    out += column_letter(e.column) + (heading.holds_text() ? "（" + std::string(heading.as_text()) + "）" : "") + "：" +
           std::string(kind_name(v.kind())) + " " + listed_value(v) + "\n";
  }
  return out;
}

std::string cells_tsv(const Workbook& workbook, int only) {
  std::string out = "工作表\t名称\t单元格\t类型\t值\n";
  each_cell(workbook, only, [&](int s, const Sheet& sheet, const Sheet::Entry& e) {
    const CellValue v = sheet.value_of(e);
    out += std::to_string(s) + "\t" + tsv_field(sheet.name()) + "\t" + reference(e) + "\t" +
           std::string(kind_name(v.kind())) + "\t" + tsv_field(listed_value(v)) + "\n";
  });
  return out;
}

std::string cells_json(const Workbook& workbook, int only) {
  std::string out = "{\n  \"workbook\": " + json_string(workbook.name()) + ",\n  \"cells\": [";
  bool first = true;
  each_cell(workbook, only, [&](int s, const Sheet& sheet, const Sheet::Entry& e) {
    const CellValue v = sheet.value_of(e);
    out += std::string(first ? "" : ",") + "\n    {\"sheet\": " + std::to_string(s) + ", \"name\": " +
           json_string(sheet.name()) + ", \"cell\": " + json_string(reference(e)) + ", \"kind\": " +
           json_string(kind_id(v.kind())) + ", \"value\": " + json_string(listed_value(v)) + "}";
    first = false;
  });
  return out + (first ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace zelmar
