#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/database/database_check.h"
#include "core/database/database_tables.h"
#include "core/workbook/workbook.h"

namespace zelmar {

/// One table of a database as read: its cells (row 1 the headings; a text file's rows are its
/// lines), where it came from, and its rows by hole.
struct DatabaseTable {
  const TableShape* shape = nullptr;  // null for a named sheet's table
  std::string sheet_name;           // the sheet it becomes: "回次", "孔深检查"
  std::string place;                // "PATH/回次表.csv" or "PATH，工作表“回次表”"
  bool text_file = false;           // its rows are lines ("第N行" either way)
  Sheet cells;
  int id_column = 0;                // 0: the table has no 工程号 column and is not used
  /// For each column of the table (index column - 1): the shape column it is, or null.
  std::vector<const TableColumn*> columns;
  /// The data rows of each hole, in the table's order.
  std::unordered_map<std::string, std::vector<int>> rows;
  /// The data rows that name no hole.
  std::vector<int> rows_without_id;

  /// The table's column of a shape column; 0 when it has none.
  int column_of(const TableColumn& column) const;
  /// "PATH/回次表.csv，第12行".
  std::string row_place(int row) const;
};

/// A hole's id as a cell gives it: a number as its shortest figure, a text trimmed.
std::string hole_id_text(const CellValue& cell);

/// The order in which a hole's rows stand in its workbook: by the depth of each row's `from`,
/// then of its `to` (an empty cell for a table without the column); a row with neither figure
/// keeps the place after the row before it. The indices of the rows in that order.
std::vector<std::size_t> depth_order(std::span<const std::pair<CellValue, CellValue>> intervals);

/// A drillhole database: one table per kind of data for all holes, keyed by the hole's id, as
/// the .csv and .txt files of a folder (found by their names without the extension) or as the
/// sheets of one workbook (found by their names). Every file is read in the reader process under
/// a workbook's limits. Tables of other names are not read.
class DrillholeDatabase {
 public:
  /// Reads the database at `path`. Throws Error when the path is neither a folder nor a
  /// workbook, a file cannot be read, or there is no collar table (定位表) to list the holes.
  explicit DrillholeDatabase(const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  /// The holes, in the order of the collar table, each once.
  const std::vector<std::string>& holes() const { return holes_; }
  bool has_hole(std::string_view id) const;
  /// The tables as read.
  const std::vector<DatabaseTable>& tables() const { return tables_; }
  /// The table of a kind; null when the database has none.
  const DatabaseTable* table(TableKind kind) const;
  /// Two tables of one kind: the later ones are not used.
  const std::vector<std::string>& repeated_tables() const { return repeated_; }

  /// The hole as a workbook of one hole (see database_hole.h); throws Error for a hole the
  /// collar table does not list, and for a value of its collar or survey rows that value_faults
  /// finds, naming it. With `faults`, such values are left out of the workbook and added to
  /// `faults` instead.
  Workbook hole(std::string_view id, std::vector<DatabaseFault>* faults = nullptr) const;
  /// The values of a hole's collar row and survey rows (X, Y, H, 终孔孔深, 方位角, 倾角; 孔深,
  /// 倾角, 方位角) that are no number or that the survey rules refuse (survey_rules.h), the
  /// surveys in depth order and within the collar's 终孔孔深: each at its table's file or sheet,
  /// line or row, and column heading.
  std::vector<DatabaseFault> value_faults(std::string_view id) const;

 private:
  void add_table(std::string place, std::string name, Sheet cells, bool text_file);

  std::string name_;
  std::vector<DatabaseTable> tables_;
  std::vector<std::string> holes_;
  std::vector<std::string> repeated_;
};

/// A line of the list of a database's holes: the final depth (empty when the hole gives none)
/// and the data rows of runs, layers and samples.
struct HoleSummary {
  std::string id, depth;
  int runs = 0, layers = 0, samples = 0;
};
/// The holes of the database in the order of its collar table.
std::vector<HoleSummary> hole_summaries(const DrillholeDatabase& database);

/// The hole of a database as a workbook: with `hole` empty, the only hole of the database
/// (Error when it has several: it names how many and asks for --hole).
Workbook load_database_hole(const std::filesystem::path& database, std::string_view hole);
/// The workbook at `path`, or with `database_hole` that hole of the database at `path`.
Workbook load_hole(const std::filesystem::path& path, const std::optional<std::string>& database_hole);

}  // namespace zelmar
