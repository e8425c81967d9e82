#include "core/workbook/resolved_columns.h"

#include <algorithm>
#include <optional>

#include "core/error.h"
#include "core/workbook/workbook.h"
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

/// "H列（矿体编号）".
std::string column_place(const FoundColumn& c) { return column_letter(c.column) + "列（" + c.heading + "）"; }

}  // namespace

std::string heading_key(std::string_view heading) {
  return std::string(trim_blanks(without_unit(trim_blanks(heading))));
}

ResolvedColumns::ResolvedColumns(const Workbook& workbook) {
  for (const SheetKind kind : {SheetKind::Layers, SheetKind::Samples}) {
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
      for (const WorkbookColumn& c : workbook_schema())
        if (c.sheet == kind && c.column == 0 && std::find(c.headings.begin(), c.headings.end(), key) != c.headings.end())
          role = c.role;
      if (!role && kind == SheetKind::Samples) role = Role::Grade;
      if (!role) continue;
      FoundColumn found{sheet, column, key, *role};
      if (*role == Role::Grade) {
        (grades_.size() < kMaxGrades ? grades_ : extra_grades_).push_back(std::move(found));
        continue;
      }
      if (const FoundColumn* other = find(kind, *role))
        throw Error("钻孔工作簿 " + workbook.name() + "，" + sheet_label(sheet) + "：" +
                    column_place(*other) + "和" + column_place(found) +
                    "都是" + std::string(schema_row(kind, *role).heading) + "列，请只保留其中一列");
      named_.push_back(std::move(found));
    }
  }
}

const FoundColumn* ResolvedColumns::find(SheetKind sheet, Role role) const {
  for (const FoundColumn& c : named_)
    if (c.sheet == static_cast<int>(sheet) && c.role == role) return &c;
  return nullptr;
}

}  // namespace zelmar
