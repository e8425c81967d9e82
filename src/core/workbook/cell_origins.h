#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/error.h"

namespace zelmar {

class Workbook;

/// A place in a table of a drillhole database: where a cell of a hole's workbook, which is
/// assembled from the tables' rows, came from.
struct TablePlace {
  std::string table;  // as messages name it: "回次表.csv", "工作表“回次表”"
  std::string file;   // the file the table is in; empty for a table the database lacks
  int sheet = 1;      // the table's sheet in that file (1 for a text table)
  int line = 0;       // the line as a text editor counts it (a sheet's row); 0 for the whole table
  int column = 0;     // the table's column; 0 for a whole line, or a value the table has no column for
  /// The column's heading as the table has it; for a value the table has no column for, the
  /// heading of the workbook's column ("进尺"); empty for a whole line.
  std::string heading;
  bool computed = false;  // the value was computed from others of the line (进尺 = 至 − 自)

  bool operator==(const TablePlace&) const = default;

  /// "回次表.csv 第129行，“至”列"; "回次表.csv 第129行，算出的“进尺”"; "回次表.csv 第129行，
  /// “岩矿芯长”（表中没有这一列）"; "回次表.csv 第129行"; "回次表.csv".
  std::string text() const;
  /// The column alone, as a table of findings shows it: "“至”", "算出的“进尺”"; empty for a line.
  std::string column_text() const;
  /// The same place for a program: the table's file, sheet, line and column.
  ErrorPlace error_place() const;
};

/// Where the cells of a workbook assembled from tables came from (a hole of a drillhole
/// database). Made by the database; every message about a cell asks it first.
class CellOrigins {
 public:
  virtual ~CellOrigins() = default;
  /// The place of a cell (sheet kHoleSheet: the hole sheet; row 1 the headings, row 0 or a row
  /// past the sheet's the table as a whole; column 0 the whole line); nothing for a sheet that
  /// came from no table at all.
  virtual std::optional<TablePlace> place(int sheet, int row, int column) const = 0;
};

/// The place of a cell of a workbook made from tables; nothing for a workbook read from a file.
std::optional<TablePlace> table_place(const Workbook& workbook, int sheet, int row, int column);

/// Where a cell is, for messages: its table's place (TablePlace::text) for a workbook made from
/// tables, else "钻孔工作簿 PATH，第2个工作表（分层），第6行，B列（孔深）" as cell_place of
/// workbook_schema.h says it.
std::string cell_place(const Workbook& workbook, int sheet, int row, int column);
/// The same for a column found by its heading: "…，第4行，J列（Mo）".
std::string cell_place(const Workbook& workbook, int sheet, int row, int column, std::string_view heading);
/// The same place for a program (the dialog's focus, a program reading the error).
ErrorPlace cell_error_place(const Workbook& workbook, int sheet, int row, int column);
/// Error "PLACE：WHAT" at that place.
Error cell_error(const Workbook& workbook, int sheet, int row, int column, std::string_view what);

/// A sheet by its name, as a message about it names it: its table ("钻孔结构.csv") for a workbook
/// made from tables, else "工作表“钻孔结构”".
std::string sheet_named(const Workbook& workbook, int sheet);
/// The same after the workbook: "钻孔工作簿 PATH，工作表“钻孔结构”"; the table alone for a
/// workbook made from tables, which names no workbook of the user's.
std::string sheet_place(const Workbook& workbook, int sheet);
/// Another row of a sheet, as a message about a cell of the same sheet names it: "第5行", or for
/// a workbook made from tables the line of its table ("第9行").
std::string row_named(const Workbook& workbook, int sheet, int row);
/// A row of another sheet: "第1个工作表第12行", or for a workbook made from tables "回次表.csv 第12行".
std::string row_place(const Workbook& workbook, int sheet, int row);
/// A column of a sheet as a message names it: "“孔深”列" by its table's heading for a workbook
/// made from tables, else "B列".
std::string column_named(const Workbook& workbook, int sheet, int column);

}  // namespace zelmar
