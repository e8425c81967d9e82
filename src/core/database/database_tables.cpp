// The tables of a drillhole database as the workbook schema makes them: every name and heading
// is the schema's, none is this file's own.
#include "core/database/database_tables.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <vector>

#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

TableKind kind_of(SheetKind sheet) {
  return sheet == SheetKind::Runs ? TableKind::Runs : sheet == SheetKind::Layers ? TableKind::Layers : TableKind::Samples;
}

/// The columns of sheet 1, 2 or 3 in a table: those of the sheet in its order, but grades (any
/// other heading); a sheet with a column only a table has starts with that column and the
/// column that ends its interval, so that a table of layers reads 自, 至 as the others do.
std::vector<TableColumn> sheet_columns(SheetKind sheet) {
  std::vector<const WorkbookColumn*> rows;
  for (const WorkbookColumn& c : workbook_schema())
    if (c.sheet == sheet && c.role != Role::Grade) rows.push_back(&c);
  const bool table_only = std::any_of(rows.begin(), rows.end(), [](const auto* c) { return c->column == kTableOnly; });
  const auto first = [&](const WorkbookColumn* c) {
    return table_only && (c->column == kTableOnly || (c->column > 0 && c->role == Role::To));
  };
  std::stable_partition(rows.begin(), rows.end(), first);
  std::stable_partition(rows.begin(), rows.end(), [](const auto* c) { return c->column == kTableOnly; });
  std::vector<TableColumn> out;
  for (const WorkbookColumn* c : rows) {
    const std::string_view heading = c->headings.empty() ? c->heading : c->headings.front();
    const bool required = c->rule == CellRule::StartDepth || c->rule == CellRule::EndDepth;
    out.push_back({heading, c->headings, c->exports, c->column, required});
  }
  return out;
}

/// The survey's columns: those of the 测斜 sheet, placed in the table's order; its rows are
/// sorted by their depth, which the table needs.
std::vector<TableColumn> survey_columns() {
  std::vector<TableColumn> out;
  for (const SheetColumn& c : named_sheet_row(NamedSheet::Deviations).columns)
    out.push_back({c.heading, c.headings, c.exports, 0, c.role == SheetRole::Depth});
  return out;
}

std::vector<TableColumn> collar_columns() {
  std::vector<TableColumn> out;
  for (const HoleLabel& l : hole_labels()) out.push_back({l.label, l.headings, l.exports, 0, l.required});
  return out;
}

struct Shapes {
  std::deque<std::vector<TableColumn>> columns;  // where each shape's columns stay put
  std::vector<TableShape> shapes;

  Shapes() {
    const auto add = [&](TableShape shape, std::vector<TableColumn> of) {
      shape.columns = columns.emplace_back(std::move(of));
      shapes.push_back(shape);
    };
    add({TableKind::Collar, collar_table_names().table, kHoleSheetName, {}, &collar_table_names()}, collar_columns());
    const NamedSheetRow& survey = named_sheet_row(NamedSheet::Deviations);
    add({TableKind::Survey, survey.table(), survey.name(), {}, nullptr, &survey}, survey_columns());
    for (const SheetKind sheet : {SheetKind::Runs, SheetKind::Layers, SheetKind::Samples})
      add({kind_of(sheet), sheet_table_names(sheet).table, table_sheet_name(sheet), {}, &sheet_table_names(sheet)},
          sheet_columns(sheet));
    for (const NamedSheetRow& named : named_sheet_rows())
      if (named.id != NamedSheet::Deviations) add({TableKind::Named, named.table(), named.name(), {}, nullptr, &named}, {});
  }
};

const Shapes& shapes() {
  static const Shapes all;
  return all;
}

}  // namespace

bool TableShape::goes_by(std::string_view table) const { return names ? names->goes_by(table) : named->goes_by(table); }

std::span<const TableShape> table_shapes() { return shapes().shapes; }

const TableShape& table_shape(TableKind kind) {
  for (const TableShape& s : table_shapes())
    if (s.kind == kind && kind != TableKind::Named) return s;
  throw std::logic_error("no such table");
}

const TableShape* find_table_shape(std::string_view name) {
  for (const TableShape& s : table_shapes())
    if (s.goes_by(name)) return &s;
  return nullptr;
}

bool names_column(const TableColumn& column, std::string_view key) {
  return key == name_key(column.heading) || goes_by(column.headings, column.exports, key);
}

const TableColumn* find_table_column(const TableShape& shape, std::string_view heading) {
  const std::string key = name_key(heading);
  for (const TableColumn& c : shape.columns)
    if (names_column(c, key)) return &c;
  return nullptr;
}

std::string column_headings_listed(const TableColumn& column) {
  std::vector<std::string_view> all{column.heading};
  for (const auto list : {column.headings, column.exports})
    for (const std::string_view h : list)
      if (std::find(all.begin(), all.end(), h) == all.end()) all.push_back(h);
  std::string s;
  for (const std::string_view h : all) s += (s.empty() ? "" : "、") + std::string(h);
  return s;
}

}  // namespace zelmar
