#include "core/workbook/sheet_layout.h"

#include <algorithm>
#include <optional>

#include "core/base/numbers.h"
#include "core/workbook/blanks.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

constexpr int kRowsLookedAt = 10;
constexpr std::size_t kFewestHeadings = 2;

// the usual other words of the sheets' headings, besides those of the schema
constexpr std::string_view kRunWords[] = {
    "回次", "回次编号", "序号", "编号", "从", "孔深自", "起", "起始孔深", "到", "孔深至", "止", "终止孔深",
    "回次进尺长", "岩芯长", "岩心长", "岩矿心长", "岩芯长度", "岩心长度", "芯长", "岩芯采取率", "岩心采取率",
    "岩矿芯采取率", "采取率%"};
constexpr std::string_view kLayerWords[] = {
    "地层代号", "地层", "层位", "地层层位", "代号", "换层孔深", "换层深度", "分层深度", "底界深度", "深度", "层厚",
    "厚度", "岩芯长", "岩心长", "岩矿心长", "岩芯长度", "岩心长度", "岩芯采取率", "岩心采取率", "岩矿芯采取率"};
constexpr std::string_view kSampleWords[] = {
    "样号", "样品号", "编号", "从", "孔深自", "起", "到", "孔深至", "止", "样品长度", "取样长度", "岩芯长", "岩矿芯长",
    "岩矿心长", "岩芯长度", "岩心长度", "岩芯采取率", "岩心采取率", "岩矿芯采取率"};

// what a units row holds, brackets aside
constexpr std::string_view kUnits[] = {"m", "M", "米", "%", "％", "cm", "厘米", "mm", "毫米", "g/t", "克/吨", "ppm", "‰"};

std::span<const std::string_view> usual_words(SheetKind kind) {
  switch (kind) {
    case SheetKind::Runs: return kRunWords;
    case SheetKind::Layers: return kLayerWords;
    case SheetKind::Samples: return kSampleWords;
  }
  return {};
}

/// A cell as a heading is compared: its text without blanks anywhere or a unit in brackets.
std::string cell_key(const CellValue& cell) {
  if (!cell.holds_text() || cell.kind() == CellValue::Kind::Date) return {};
  std::string key = heading_key(cell.as_text());
  for (const std::string_view blank : {" ", "\u3000", "\t", "\n", "\r"})
    for (auto at = key.find(blank); at != std::string::npos; at = key.find(blank)) key.erase(at, blank.size());
  return key;
}

bool known(SheetKind kind, std::string_view key) {
  if (key.empty()) return false;
  // a fixed column by its own heading, one found by heading by any it offers: a table's other
  // names are the usual words' business
  for (const WorkbookColumn& c : workbook_schema()) {
    if (c.sheet != kind || c.column < 0) continue;
    if (c.heading == key || (c.column == 0 && std::find(c.headings.begin(), c.headings.end(), key) != c.headings.end()))
      return true;
  }
  const auto words = usual_words(kind);
  return std::find(words.begin(), words.end(), key) != words.end();
}

bool is_unit(const CellValue& cell) {
  if (!cell.holds_text()) return false;
  std::string_view s = trim_blanks(cell.as_text());
  constexpr std::pair<std::string_view, std::string_view> kBrackets[] = {{"(", ")"}, {"（", "）"}, {"[", "]"}};
  for (const auto& [open, close] : kBrackets)
    if (s.starts_with(open) && s.ends_with(close) && s.size() > open.size() + close.size())
      s = trim_blanks(s.substr(open.size(), s.size() - open.size() - close.size()));
  return std::find(std::begin(kUnits), std::end(kUnits), s) != std::end(kUnits);
}

bool is_depth(const CellValue& cell) {
  return cell.holds_number() || (cell.kind() == CellValue::Kind::Text && read_decimal(cell.as_text()));
}

/// Whether the depth column holds something that is no number before its first number: where
/// the commands stop today.
bool fails_today(const Sheet& sheet, int column) {
  for (int row = kFirstDataRow; row <= std::min(sheet.used_rows(), kRowsLookedAt + 1); ++row) {
    const CellValue cell = sheet.cell(row, column);
    if (cell.is_empty()) continue;
    return !is_depth(cell);
  }
  return false;
}

/// How many known headings the rows from `top` to `bottom` give, a lower row's heading taking
/// the place of the group cell above it.
std::size_t known_headings(const Sheet& sheet, SheetKind kind, int top, int bottom) {
  std::vector<int> columns;
  for (int row = top; row <= bottom; ++row)
    for (const Sheet::Entry& e : sheet.row(row))
      if (known(kind, cell_key(sheet.value_of(e)))) columns.push_back(e.column);
  std::sort(columns.begin(), columns.end());
  return static_cast<std::size_t>(std::unique(columns.begin(), columns.end()) - columns.begin());
}

bool only_units(const Sheet& sheet, int row) {
  const auto cells = sheet.row(row);
  return !cells.empty() && std::all_of(cells.begin(), cells.end(),
                                       [&](const Sheet::Entry& e) { return is_unit(sheet.value_of(e)); });
}

std::string rows_text(const std::vector<int>& rows) {
  std::string out = "第" + std::to_string(rows.front());
  if (rows.size() > 1) out += "–" + std::to_string(rows.back());
  return out + "行";
}

}  // namespace

int first_depth_column(SheetKind kind) {
  for (const WorkbookColumn& c : columns_of(kind))
    if (c.role == Role::From || c.role == Role::To) return c.column;
  return 2;
}

SheetLayout find_layout(const Sheet& sheet, SheetKind kind) {
  SheetLayout layout;
  const int column = first_depth_column(kind);
  if (sheet.used_rows() < kFirstDataRow || is_depth(sheet.cell(kFirstDataRow, column))) return layout;
  const int last = std::min(sheet.used_rows(), kRowsLookedAt);
  std::size_t best = 0;
  for (int row = 1; row <= last; ++row) {
    const std::size_t one = known_headings(sheet, kind, row, row);
    if (one > best) best = one, layout.first_heading_row = layout.heading_row = row;
    // two rows of headings count when the lower one adds to the upper one
    if (row < last) {
      const std::size_t two = known_headings(sheet, kind, row, row + 1);
      if (two > best && two > one && two > known_headings(sheet, kind, row + 1, row + 1))
        best = two, layout.first_heading_row = row, layout.heading_row = row + 1;
    }
  }
  if (best < kFewestHeadings) {
    layout = SheetLayout{};
    layout.headings_missing = fails_today(sheet, column);
    return layout;
  }
  for (int row = 1; row < layout.first_heading_row; ++row)
    if (!sheet.row(row).empty()) layout.title_rows.push_back(row);
  int row = layout.heading_row + 1;
  while (row <= sheet.used_rows() && only_units(sheet, row)) layout.unit_rows.push_back(row++);
  layout.first_data_row = row;
  return layout;
}

std::string layout_note(const SheetLayout& layout) {
  std::string out;
  auto add = [&](std::string part) { out += (out.empty() ? "" : "，") + std::move(part); };
  if (!layout.title_rows.empty()) add(rows_text(layout.title_rows) + "是标题");
  if (layout.first_heading_row < layout.heading_row)
    add(rows_text({layout.first_heading_row, layout.heading_row}) + "是两行表头");
  else if (layout.heading_row != 1 && layout.title_rows.empty())
    add(rows_text({layout.heading_row}) + "是表头");
  if (!layout.unit_rows.empty()) add(rows_text(layout.unit_rows) + "是单位");
  add("数据从第" + std::to_string(layout.first_data_row) + "行起");
  return out;
}

std::string missing_headings_note(SheetKind kind) {
  std::vector<std::string_view> names;
  for (const WorkbookColumn& c : columns_of(kind))
    if (c.role == Role::From || c.role == Role::To || (kind == SheetKind::Layers && c.role == Role::Length))
      names.push_back(c.heading);
  std::string out = "表头须在前十行内，包含";
  for (const std::string_view n : names) out += "“" + std::string(n) + "”";
  return out + "等列名";
}

}  // namespace zelmar
