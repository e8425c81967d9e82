#include "core/database/drillhole_database.h"

#include <algorithm>
#include <system_error>

#include "core/base/path_text.h"
#include "core/error.h"
#include "core/hole/hole_sheet.h"
#include "core/base/numbers.h"
#include "core/exchange/output_interface.h"
#include "core/workbook/csv/csv_reader.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace fs = std::filesystem;

std::string hole_id_text(const CellValue& cell) {
  if (cell.holds_number()) return format_double(cell.as_number());
  std::string_view t = cell.as_text();
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n')) t.remove_suffix(1);
  return std::string(t);
}

int DatabaseTable::column_of(const TableColumn& column) const {
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c] == &column) return static_cast<int>(c) + 1;
  return 0;
}

std::string DatabaseTable::row_place(int row) const { return place + "，第" + std::to_string(row) + "行"; }

DrillholeDatabase::DrillholeDatabase(const fs::path& path) : name_(path_utf8(path)) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    std::vector<fs::path> files;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      if (is_text_table_name(it->path()) && it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) throw Error("无法读取钻孔数据库文件夹 " + name_ + "：" + ec.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string name = path_utf8(file.stem());
      if (!find_table_shape(name) && named_sheet_of(name).empty()) continue;
      Workbook read = load_table_file(file);
      if (read.sheet_count() == 1) add_table(path_utf8(file), name, read.sheet(1), true);
    }
  } else {
    if (const std::string why = unusable_workbook_path(path); !why.empty())
      throw Error("无法打开钻孔数据库 " + name_ + "：" + why + "（应为放着 CSV 数据表的文件夹，或一个工作簿）");
    const Workbook read = load_table_file(path);
    for (int s = 1; s <= read.sheet_count(); ++s)
      add_table(name_ + "，工作表“" + read.sheet(s).name() + "”", read.sheet(s).name(), read.sheet(s), false);
  }
  const DatabaseTable* collar = table(TableKind::Collar);
  if (!collar)
    throw Error("钻孔数据库 " + name_ + " 中没有定位表（文件或工作表名为 定位表、钻孔定位表、开孔信息 或 collar），无法列出钻孔");
  if (collar->id_column == 0)
    throw Error(collar->place + "：第1行没有工程号列（标题为 工程号、孔号、钻孔编号、孔名、HOLEID、HOLE_ID 或 BHID），无法列出钻孔");
  for (int row = 2; row <= collar->cells.used_rows(); ++row) {
    const std::string id = hole_id_text(collar->cells.cell(row, collar->id_column));
    if (!id.empty() && std::find(holes_.begin(), holes_.end(), id) == holes_.end()) holes_.push_back(id);
  }
}

void DrillholeDatabase::add_table(std::string place, std::string name, Sheet cells, bool text_file) {
  const TableShape* shape = find_table_shape(name);
  const std::string_view named = shape ? shape->sheet : named_sheet_of(name);
  if (named.empty()) return;
  if (shape && table(shape->kind)) {
    repeated_.push_back(place);
    return;
  }
  if (!shape)
    for (const DatabaseTable& t : tables_)
      if (!t.shape && t.sheet_name == named) {
        repeated_.push_back(place);
        return;
      }
  DatabaseTable t;
  t.shape = shape;
  t.sheet_name = named;
  t.place = std::move(place);
  t.text_file = text_file;
  t.cells = std::move(cells);
  for (const Sheet::Entry& e : t.cells.row(1)) {
    const CellValue heading = t.cells.value_of(e);
    const std::string text = hole_id_text(heading);
    t.columns.resize(e.column, nullptr);
    if (t.id_column == 0 && is_hole_id_heading(text)) {
      t.id_column = e.column;
      continue;
    }
    const TableColumn* column = shape ? find_table_column(*shape, text) : nullptr;
    if (column && t.column_of(*column) == 0) t.columns[e.column - 1] = column;
  }
  if (t.id_column > 0)
    for (int row = 2; row <= t.cells.used_rows(); ++row) {
      if (t.cells.row(row).empty()) continue;
      std::string id = hole_id_text(t.cells.cell(row, t.id_column));
      if (id.empty())
        t.rows_without_id.push_back(row);
      else
        t.rows[std::move(id)].push_back(row);
    }
  tables_.push_back(std::move(t));
}

bool DrillholeDatabase::has_hole(std::string_view id) const {
  return std::find(holes_.begin(), holes_.end(), id) != holes_.end();
}

const DatabaseTable* DrillholeDatabase::table(TableKind kind) const {
  for (const DatabaseTable& t : tables_)
    if (t.shape && t.shape->kind == kind) return &t;
  return nullptr;
}

Workbook load_database_hole(const fs::path& database, std::string_view hole) {
  const DrillholeDatabase db(database);
  if (!hole.empty()) return db.hole(hole);
  if (db.holes().size() != 1)
    throw Error("钻孔数据库 " + db.name() + " 中有 " + std::to_string(db.holes().size()) +
                " 个钻孔，请用 --hole 指定其中一个（zelmar-cli holes --database 列出全部钻孔）");
  return db.hole(db.holes().front());
}

Workbook load_hole(const std::filesystem::path& path, const std::optional<std::string>& database_hole) {
  return database_hole ? load_database_hole(path, *database_hole) : load_workbook(path);
}

std::vector<HoleSummary> hole_summaries(const DrillholeDatabase& database) {
  std::vector<HoleSummary> out;
  for (const std::string& id : database.holes()) {
    std::vector<DatabaseFault> faults;  // the check's to name: the list names the hole as it can be made
    const Workbook hole = database.hole(id, &faults);
    const auto depth = workbook_depth(hole);
    out.push_back({id, depth ? depth->depth : std::string(), hole.sheet(1).last_row() - 1, hole.sheet(2).last_row() - 1,
                   hole.sheet(3).last_row() - 1});
  }
  return out;
}

}  // namespace zelmar
