#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/database/database_tables.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/workbook.h"

namespace zelmar {

/// Something wrong with the tables of a database, at its place: the table's file (or sheet)
/// and line, "回次表.csv 第12行", or the hole it is about.
struct DatabaseFault {
  std::string place;
  std::string message;

  bool operator==(const DatabaseFault&) const = default;
  /// "PLACE：MESSAGE", as an error says it.
  std::string text() const { return place + "：" + message; }
};

/// One table of a database as read: its cells (the headings in the first row that holds any, the
/// data below; a text file's rows are its lines, each record in the row of the line it starts
/// on), where it came from, and its rows by hole.
struct DatabaseTable {
  const TableShape* shape = nullptr;  // what it is
  std::string sheet_name;           // the sheet it becomes: "回次", "孔深检查"
  std::string name;                 // as messages name it: "回次表.csv", or "工作表“回次表”" in a workbook
  std::string file;                 // the file it is in: "PATH/回次表.csv", or the workbook
  int sheet = 1;                    // its sheet in the file (1 for a text file)
  bool text_file = false;           // its rows are lines, and a quoted line break moves the lines after it
  Sheet cells;
  int heading_row = 1;              // the row of its headings: the lines above, a title, hold nothing
  bool headings = true;             // whether that row holds headings, not data (holds_headings)
  int id_column = 0;                // 0: the table has no 工程号 column and is not used
  /// For each column of the table (index column - 1): the shape column it is, or null.
  std::vector<const TableColumn*> columns;
  /// The data rows of each hole, in the table's order.
  std::unordered_map<std::string, std::vector<int>> rows;
  /// The data rows that name no hole.
  std::vector<int> rows_without_id;
  /// A heading that stands twice: "“至”列出现两次（第3列和第5列）", at the headings' line. A table with one
  /// is used by no hole: which of the two columns is meant is in doubt.
  std::vector<DatabaseFault> heading_faults;

  /// The table's column of a shape column; 0 when it has none.
  int column_of(const TableColumn& column) const;
  /// The heading of a column as the table has it, trimmed.
  std::string heading_of(int column) const;
  /// The line of a cell as a text editor counts it: its row, and in a text file one more for each
  /// line break in a quoted field before it on the same record.
  int line_of(int row, int column) const;
  /// The place of a row or a cell: "回次表.csv 第12行", "回次表.csv 第12行，“至”列".
  std::string row_place(int row) const;
  std::string cell_place(int row, int column) const;
  /// The same as TablePlace; row 0 for the table as a whole, column 0 for the whole line.
  TablePlace place_of(int row, int column) const;
  /// What a table without its 工程号 column lacks, after the place of its headings' row: "没有工程号列
  /// （标题应为 工程号、…）", or when the row is data "这一行是数据，不是标题：请在它上方加一行标题（…）".
  std::string lacks_hole_id(std::string_view should) const;
};

/// A hole's id as a cell gives it: a number as its shortest figure, a text trimmed.
std::string hole_id_text(const CellValue& cell);

/// The order in which a hole's rows stand in its workbook: by the depth of each row's `from`,
/// then of its `to` (an empty cell for a table without the column); a row with neither figure
/// keeps the place after the row before it. The indices of the rows in that order.
std::vector<std::size_t> depth_order(std::span<const std::pair<CellValue, CellValue>> intervals);

/// A drillhole database: one table per kind of data for all holes, keyed by the hole's id, as
/// the table files of a folder (.csv, .txt: is_table_file_name; found by their names without
/// the extension) or as the sheets of one workbook (found by their names). Every file is read in
/// the reader process under a workbook's limits. Tables of other names are not read.
class DrillholeDatabase {
 public:
  /// Reads the database at `path` (of a table file, its folder's), the fields of its table files split by `separator` when one is
  /// given, else by the separator each file's dialect is sniffed to have. Throws Error when the
  /// path is neither a folder nor a workbook, a table's file cannot be read or is no regular file
  /// (a FIFO, a device, a folder, a link to one: refused before it is opened, never skipped), or
  /// there is no collar table (定位表) to list the holes.
  explicit DrillholeDatabase(const std::filesystem::path& path, std::optional<char> separator = std::nullopt);

  const std::string& name() const { return name_; }
  /// The holes, in the order of the collar table, each once.
  const std::vector<std::string>& holes() const { return holes_; }
  bool has_hole(std::string_view id) const;
  /// The tables as read.
  const std::vector<DatabaseTable>& tables() const { return *tables_; }
  /// The table of a kind; null when the database has none.
  const DatabaseTable* table(TableKind kind) const;
  /// Two tables of one kind: the later ones are not used.
  const std::vector<std::string>& repeated_tables() const { return repeated_; }

  /// The holes that have rows in a table but none in the collar table, in the order found.
  const std::vector<std::string>& stray_holes() const { return strays_; }
  /// What keeps a hole from being made, each said once: the hole has no collar row
  /// ("ZK1203：定位表中没有这个孔（回次表.csv 第5行等 187 行、岩性表.csv 第3行用到它）"), or two
  /// ("定位表.csv 第4行：钻孔“ZK1”在定位表中出现两次（第2行和第4行）"), or a table it has rows
  /// in has a heading twice. Empty for a hole that can be made, and for an id no table knows.
  std::vector<DatabaseFault> refusals(std::string_view id) const;
  /// Every hole's refusals, each fault once: the tables' headings, the collar's, the strays'.
  std::vector<DatabaseFault> refusals() const;

  /// The hole as a workbook of one hole, which says for each of its cells which table's line it
  /// came from (cell_origins.h); throws Error with the first of its refusals, naming a hole no
  /// table knows, or for a value of its collar or survey rows that value_faults finds. With
  /// `faults`, such values are left out of the workbook and added to `faults` instead.
  Workbook hole(std::string_view id, std::vector<DatabaseFault>* faults = nullptr) const;
  /// The values of a hole's collar row and survey rows (X, Y, H, 终孔孔深, 方位角, 倾角; 孔深,
  /// 倾角, 方位角) that are no number or that the survey rules refuse (survey_rules.h), the
  /// surveys in depth order and within the collar's 终孔孔深: each at its table's line and column.
  std::vector<DatabaseFault> value_faults(std::string_view id) const;

 private:
  void add_table(std::string name, std::string file, int sheet, std::string table, Sheet cells, bool text_file);
  void find_holes();
  /// The collar's rows of a hole: more than one is a fault.
  std::optional<DatabaseFault> collar_fault(std::string_view id) const;
  std::optional<DatabaseFault> stray_fault(std::string_view id) const;

  std::string name_;
  // shared with the workbooks of its holes, which name the tables' lines their cells came from
  std::shared_ptr<std::vector<DatabaseTable>> tables_ = std::make_shared<std::vector<DatabaseTable>>();
  std::vector<std::string> holes_;
  std::vector<std::string> strays_;
  std::vector<std::string> repeated_;
};

/// A line of the list of a database's holes: the final depth (empty when the hole gives none)
/// and the data rows of runs, layers and samples.
struct HoleSummary {
  std::string id, depth;
  int runs = 0, layers = 0, samples = 0;
};
/// The holes of the database in the order of its collar table, but those it refuses (refusals).
std::vector<HoleSummary> hole_summaries(const DrillholeDatabase& database);

/// The hole of a database as a workbook: with `hole` empty, the only hole of the database
/// (Error when it has several: it names how many and asks for --hole).
Workbook load_database_hole(const std::filesystem::path& database, std::string_view hole,
                            std::optional<char> separator = std::nullopt);
/// The database a path stands for as a workbook: the folder of a table file (is_table_file_name),
/// whose tables a hole is made of; nothing for any other path.
std::optional<std::filesystem::path> table_file_database(const std::filesystem::path& path);
/// The workbook at `path`, or with `database_hole` that hole of the database at `path` (of a
/// table file's folder: its only hole without `database_hole`).
Workbook load_hole(const std::filesystem::path& path, const std::optional<std::string>& database_hole,
                   std::optional<char> separator = std::nullopt);

}  // namespace zelmar
