#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/workbook/workbook_schema.h"

namespace zelmar {

/// What a table of a drillhole database holds, and what it becomes in a hole's workbook.
enum class TableKind {
  Collar,   // one row a hole: the hole sheet's fields
  Survey,   // the 测斜 sheet
  Runs,     // sheet 1
  Layers,   // sheet 2
  Samples,  // sheet 3
  Named,    // a sheet found by its name (孔深检查, 钻孔结构, …), its columns as they are
};

/// One column of a table, as the workbook schema has it: the heading it is written under and
/// the headings it is found by.
struct TableColumn {
  std::string_view heading;                    // "自": as written, and as the sheet's row 1 holds it
  std::span<const std::string_view> headings;  // the others it is found by: "从"
  std::span<const std::string_view> exports;   // mining software's: "FROM"
  /// The column of the hole's sheet it fills (1 = A); 0 for one placed right of the fixed
  /// columns in the table's order; kTableOnly for one read but not placed (a layer's 自).
  int sheet_column;
  bool required = false;
};

/// One kind of table: a sheet of the workbook schema (the hole sheet as the collar table), by
/// the same entry. The 工程号 column, which every table has, is not among the columns; a named
/// sheet's table but the survey's keeps its columns as they are, as the sheet does.
struct TableShape {
  TableKind kind;
  std::string_view name;   // "回次表": the name a written table gets
  std::string_view sheet;  // the name of the sheet it becomes: "回次"
  std::span<const TableColumn> columns;
  const TableNames* names = nullptr;         // the collar's and sheets 1 to 3's names...
  const NamedSheetRow* named = nullptr;      // ...or the named sheet's, the survey's among them
  /// Whether a table (a file name without its extension, a sheet name) of this name is one of these.
  bool goes_by(std::string_view table) const;
};

/// The tables in the order they are written: the collar, the survey, runs, layers, samples, then
/// the other named sheets in the order of the sheet table.
std::span<const TableShape> table_shapes();
/// The shape of a kind (not Named).
const TableShape& table_shape(TableKind kind);
/// The shape a table name is one of; null for any other name.
const TableShape* find_table_shape(std::string_view name);

/// Whether `key` (name_key) is the column's heading or one of its others.
bool names_column(const TableColumn& column, std::string_view key);
/// The column of a shape a heading names; null when none does.
const TableColumn* find_table_column(const TableShape& shape, std::string_view heading);
/// Every heading of a column as messages list them: "自、从、FROM".
std::string column_headings_listed(const TableColumn& column);

}  // namespace zelmar
