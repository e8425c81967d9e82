#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelmar {

/// What a table of a drillhole database holds, and what it becomes in a hole's workbook.
enum class TableKind {
  Collar,   // one row a hole: the hole sheet's fields
  Survey,   // the 测斜 sheet
  Runs,     // sheet 1
  Layers,   // sheet 2
  Samples,  // sheet 3
  Named,    // a sheet found by its name (孔深检查, …), its columns as they are
};

/// One column of a table: the heading it is written under and the headings it is found by.
struct TableColumn {
  std::string_view heading;                   // "自": as written, and as the sheet's row 1 holds it
  std::span<const std::string_view> aliases;  // the other headings it is found by: "从", "FROM"
  /// The column of the hole's sheet it fills (1 = A); 0 for one placed right of the fixed
  /// columns in the table's order; -1 for one read but not placed (a layer's 自).
  int sheet_column;
  bool required = false;
};

/// One kind of table: its names and columns. The 工程号 column, which every table has, is not
/// among the columns.
struct TableShape {
  TableKind kind;
  std::string_view name;                    // "回次表": the name a written table gets
  std::span<const std::string_view> aliases;
  std::string_view sheet;                   // the name of the sheet it becomes: "回次"
  std::span<const TableColumn> columns;
};

/// The tables in the order they are written.
std::span<const TableShape> table_shapes();
/// The shape of a kind (not Named).
const TableShape& table_shape(TableKind kind);
/// The shape a table name (a file name without its extension, a sheet name) is one of; null
/// for any other name.
const TableShape* find_table_shape(std::string_view name);
/// The sheets of a hole's workbook found by their name (besides the hole sheet): the survey
/// sheets the depth tables read, then those a project's database keeps beside them. A database
/// keeps a table of each, named as the sheet.
std::span<const std::string_view> named_sheets();
/// The named sheet a table name is (孔深检查, …), as the workbook names it; empty for others.
std::string_view named_sheet_of(std::string_view name);

inline constexpr std::string_view kHoleIdHeading = "工程号";

/// A heading or a table name as compared: a unit in brackets at its end dropped, blanks removed,
/// Latin letters in lower case ("Max Depth (m)" -> "maxdepth").
std::string name_key(std::string_view name);
/// Whether `heading` is `heading` of a column or one of its aliases.
bool names_column(const TableColumn& column, std::string_view key);
/// The column of a shape a heading names; null when none does.
const TableColumn* find_table_column(const TableShape& shape, std::string_view heading);
/// Whether a heading names the 工程号 column.
bool is_hole_id_heading(std::string_view heading);

}  // namespace zelmar
