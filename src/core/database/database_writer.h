#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/workbook/workbook.h"

namespace zelmar {

/// The hole's id a single-hole workbook goes under in a database: its hole sheet's 工程号 (孔号,
/// 钻孔编号), else the workbook's file name without its extension.
std::string workbook_hole_id(const Workbook& workbook, const std::filesystem::path& path);

/// Collects the tables of a drillhole database from workbooks of one hole each, every row under
/// the hole's id: 定位表 from the hole sheets, 测斜表 from the 测斜 (弯曲度) sheets, 回次表, 岩性表
/// and 样品表 from sheets 1 to 3 (a layer's 自 is the 孔深 of the layer before it), and one table
/// for every other named sheet, named as it is. What DrillholeDatabase reads back gives every
/// hole the cells its workbook gave the commands.
class DatabaseBuilder {
 public:
  DatabaseBuilder();
  ~DatabaseBuilder();
  /// Adds the rows of one hole. Throws Error for a hole id given twice, and for a cell whose
  /// formula has no usable result (naming it): the database would hold something else.
  void add(const Workbook& workbook, const std::string& id);
  /// The tables that hold rows, in the order of table_shapes and then of the named sheets; each
  /// named as its table, row 1 its headings.
  std::vector<Sheet> finish() &&;
  /// What the user should know of the holes added: a sheet whose rows do not stand in depth
  /// order comes back from the database sorted, so its chart is not the workbook's.
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  struct Table;
  std::vector<std::unique_ptr<Table>> tables_;
  std::map<std::string, std::string> ids_;
  std::vector<std::string> notices_;  // id -> the workbook it came from
  Table& table(const std::string& name, std::vector<std::string> headings);
  void note_order(const Workbook& workbook, const Sheet& sheet, std::span<const std::pair<CellValue, CellValue>> intervals);
};

/// Writes each table as NAME.csv (write_csv) into `dir`, all or none; throws Error.
void write_database_csv(const std::vector<Sheet>& tables, const std::filesystem::path& dir);
/// Writes the tables as the sheets of one .xlsx workbook, whole or not at all; throws Error.
void write_database_xlsx(const std::vector<Sheet>& tables, const std::filesystem::path& file);

}  // namespace zelmar
