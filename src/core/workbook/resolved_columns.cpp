#include "core/workbook/resolved_columns.h"

#include <algorithm>
#include <optional>

#include "core/base/error.h"
#include "core/workbook/workbook.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/blanks.h"

namespace zelmar {
namespace {


/// The heading without a unit in brackets at its end: "Mo(%)" -> "Mo".
std::string_view without_unit(std::string_view s) {
  constexpr std::pair<std::string_view, std::string_view> kBrackets[] = {{"(", ")"}, {"（", "）"}};
  for (const auto& [open, close] : kBrackets) {
    if (!s.ends_with(close)) continue;
    const auto at = s.rfind(open);
    if (at != std::string_view::npos && at > 0) return s.substr(0, at);
  }
  return s;
}

/// Whether row 1 of a sheet holds a heading of any column of a named sheet's row.
bool holds_any_heading(const Workbook& workbook, const NamedSheetRow& named, int sheet) {
  for (const Sheet::Entry& e : workbook.sheet(sheet).row(1)) {
    const CellValue cell = workbook.sheet(sheet).value_of(e);
    const std::string key = name_key(cell.holds_number() ? cell.shown() : std::string(cell.as_text()));
    for (const SheetColumn& c : named.columns)
      if (goes_by(c.headings, c.exports, key)) return true;
  }
  return false;
}

/// "H列（矿体编号）".
std::string column_place(const FoundColumn& c) { return column_letter(c.column) + "列（" + c.heading + "）"; }

}  // namespace

std::string heading_key(std::string_view heading) {
  return std::string(trim_blanks(without_unit(trim_blanks(heading))));
}

ResolvedColumns::ResolvedColumns(const Workbook& workbook) {
  for (const NamedSheetRow& named : named_sheet_rows())
    if (const int sheet = find_named_sheet(workbook, named); sheet && holds_any_heading(workbook, named, sheet))
      named_sheets_.emplace_back(named.id, sheet);
  for (const SheetKind kind : {SheetKind::Runs, SheetKind::Layers, SheetKind::Samples}) {
    const int sheet = static_cast<int>(kind);
    if (sheet > workbook.sheet_count()) continue;
    const int first = last_fixed_column(kind) + 1;
    const Sheet& cells = workbook.sheet(sheet);
    // the columns that hold a heading, in the heading row or (of two) in the group row above it
    std::vector<int> headed;
    for (int row = cells.layout().first_heading_row; row <= cells.layout().heading_row; ++row)
      for (const Sheet::Entry& e : cells.row(row))
        if (e.column >= first) headed.push_back(e.column);
    std::sort(headed.begin(), headed.end());
    headed.erase(std::unique(headed.begin(), headed.end()), headed.end());
    for (const int column : headed) {
      const CellValue cell = cells.heading(column);
      const std::string key = heading_key(cell.holds_number() ? cell.shown() : std::string(cell.as_text()));
      if (key.empty()) continue;
      std::optional<Role> role;
      const std::string compared = name_key(key);
      for (const WorkbookColumn& c : workbook_schema())
        if (c.sheet == kind && c.column == 0 && goes_by(c.headings, c.exports, compared)) role = c.role;
      if (!role && kind == SheetKind::Samples) role = Role::Grade;
      if (!role) continue;
      FoundColumn found{sheet, column, key, *role};
      if (*role == Role::Grade) {
        (grades_.size() < kMaxGrades ? grades_ : extra_grades_).push_back(std::move(found));
        continue;
      }
      if (const FoundColumn* other = find(kind, *role)) {
        const std::string both = "都是" + std::string(schema_row(kind, *role).heading) + "列，请只保留其中一列";
        if (workbook.origins())
          throw Error(sheet_place(workbook, sheet) + " 第1行：" + column_named(workbook, sheet, other->column) + "和" +
                      column_named(workbook, sheet, found.column) + both);
        throw Error("钻孔工作簿 " + workbook.name() + "，" + sheet_label(sheet) + "：" + column_place(*other) + "和" +
                    column_place(found) + both);
      }
      named_.push_back(std::move(found));
    }
  }
}

int ResolvedColumns::named_sheet(NamedSheet id) const {
  for (const auto& [named, sheet] : named_sheets_)
    if (named == id) return sheet;
  return 0;
}

int find_named_sheet(const Workbook& workbook, const NamedSheetRow& named) {
  for (int s = 1; s <= workbook.sheet_count(); ++s)
    if (named.goes_by(workbook.sheet(s).name())) return s;
  return 0;
}

const FoundColumn* ResolvedColumns::find(SheetKind sheet, Role role) const {
  for (const FoundColumn& c : named_)
    if (c.sheet == static_cast<int>(sheet) && c.role == role) return &c;
  return nullptr;
}

}  // namespace zelmar
