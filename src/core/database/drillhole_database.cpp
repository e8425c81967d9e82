#include "core/database/drillhole_database.h"

#include <algorithm>
#include <system_error>
#include <tuple>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/hole/hole_sheet.h"
#include "core/base/numbers.h"
#include "core/exchange/output_interface.h"
#include "core/platform/input_file.h"
#include "core/workbook/csv/csv_reader.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"
#include "core/workbook/workbook_messages.h"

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

std::string DatabaseTable::heading_of(int column) const { return hole_id_text(cells.cell(heading_row, column)); }

std::string DatabaseTable::lacks_hole_id(std::string_view should) const {
  const std::string listed = "标题" + std::string(should) + " " + hole_id_headings_listed();
  if (headings) return "没有工程号列（" + listed + "）";
  return "这一行是数据，不是标题：请在它上方加一行标题（工程号列的" + listed + "）";
}

int DatabaseTable::line_of(int row, int column) const {
  int line = row;
  if (!text_file) return line;
  // the reader keeps a quoted field's line break as LF, or a CR alone as it stood
  for (const Sheet::Entry& e : cells.row(row)) {
    if (e.column >= column) break;
    const CellValue value = cells.value_of(e);
    if (!value.holds_text()) continue;
    const std::string_view text = value.as_text();
    for (std::size_t i = 0; i < text.size(); ++i)
      line += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  }
  return line;
}

TablePlace DatabaseTable::place_of(int row, int column) const {
  TablePlace p;
  p.table = name;
  p.file = file;
  p.sheet = sheet;
  if (row <= 0) return p;
  p.line = line_of(row, column);
  p.column = column;
  if (column > 0) p.heading = heading_of(column);
  return p;
}

std::string DatabaseTable::row_place(int row) const { return place_of(row, 0).text(); }
std::string DatabaseTable::cell_place(int row, int column) const { return place_of(row, column).text(); }

namespace {

/// A column of a table as a message about its headings names it: "第3列" in a text file, "C列" in a sheet.
std::string column_number(const DatabaseTable& t, int column) {
  return t.text_file ? "第" + std::to_string(column) + "列" : column_letter(column) + "列";
}

std::string counted(std::size_t n, std::string_view two) {
  return n == 2 ? std::string(two) : " " + std::to_string(n) + " 次";
}

}  // namespace

DrillholeDatabase::DrillholeDatabase(const fs::path& given, std::optional<char> separator)
    : name_(path_utf8(table_file_database(given).value_or(given))) {
  // a table file stands for the database of its folder
  const fs::path path = table_file_database(given).value_or(given);
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    std::vector<fs::path> files;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      if (is_table_file_name(it->path())) files.push_back(it->path());
    if (ec) throw Error("无法读取钻孔数据库文件夹 " + name_ + "：" + ec.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string name = path_utf8(file.stem());
      if (!find_table_shape(name)) continue;
      // a table that is no regular file is refused, not passed over: the hole would be drawn without it
      if (const std::string why = platform::regular_file_refusal(file, "数据表"); !why.empty())
        throw Error("无法打开数据表 " + path_utf8(file) + "：" + why);
      Workbook read = load_table_file(file, separator);
      if (read.sheet_count() == 1) add_table(path_utf8(file.filename()), path_utf8(file), 1, name, read.sheet(1), true);
    }
  } else {
    if (const std::string why = platform::regular_file_refusal(path, "工作簿"); !why.empty())
      throw Error("无法打开钻孔数据库 " + name_ + "：" + why + "（应为放着 " + table_format_name() + "的文件夹，或一个工作簿）");
    const Workbook read = load_table_file(path);
    for (int s = 1; s <= read.sheet_count(); ++s)
      add_table("工作表“" + read.sheet(s).name() + "”", name_, s, read.sheet(s).name(), read.sheet(s), false);
  }
  const DatabaseTable* collar = table(TableKind::Collar);
  if (!collar)
    throw Error("钻孔数据库 " + name_ + " 中没有定位表（文件或工作表名为 " + collar_table_names().listed() + "），无法列出钻孔");
  if (collar->id_column == 0)
    throw Error(collar->row_place(collar->heading_row) + "：" + collar->lacks_hole_id("为") + "，无法列出钻孔");
  find_holes();
}

void DrillholeDatabase::find_holes() {
  const DatabaseTable& collar = *table(TableKind::Collar);
  for (int row = collar.heading_row + 1; row <= collar.cells.used_rows(); ++row) {
    const std::string id = hole_id_text(collar.cells.cell(row, collar.id_column));
    if (!id.empty() && std::find(holes_.begin(), holes_.end(), id) == holes_.end()) holes_.push_back(id);
  }
  // the holes other tables use and the collar lacks, by the table and the line they are first met at
  std::vector<std::tuple<std::size_t, int, std::string>> met;
  for (std::size_t i = 0; i < tables_->size(); ++i) {
    const DatabaseTable& t = (*tables_)[i];
    if (&t != &collar)
      for (const auto& [id, rows] : t.rows)
        if (!collar.rows.contains(id)) met.emplace_back(i, rows.front(), id);
  }
  std::sort(met.begin(), met.end());
  for (const auto& [table, row, id] : met)
    if (std::find(strays_.begin(), strays_.end(), id) == strays_.end()) strays_.push_back(id);
}

void DrillholeDatabase::add_table(std::string name, std::string file, int sheet, std::string table_name, Sheet cells,
                                  bool text_file) {
  const TableShape* shape = find_table_shape(table_name);
  if (!shape) return;
  if (std::any_of(tables_->begin(), tables_->end(), [&](const DatabaseTable& t) { return t.shape == shape; })) {
    repeated_.push_back(name);
    return;
  }
  DatabaseTable t;
  t.shape = shape;
  t.sheet_name = shape->sheet;
  t.name = std::move(name);
  t.file = std::move(file);
  t.sheet = sheet;
  t.text_file = text_file;
  t.cells = std::move(cells);
  if (!t.cells.entries().empty()) t.heading_row = static_cast<int>(t.cells.entries().front().row);
  t.headings = holds_headings(t.cells, t.heading_row);
  // each heading by what it names: the 工程号 column, a column of the shape (by any of its
  // headings), or its own text; a second column of one of them is a fault
  std::vector<std::pair<std::string, int>> seen;
  for (const Sheet::Entry& e : t.cells.row(t.heading_row)) {
    const std::string text = hole_id_text(t.cells.value_of(e));
    t.columns.resize(e.column, nullptr);
    const TableColumn* column = find_table_column(*shape, text);
    const bool id = is_hole_id_heading(text);
    const std::string key = id ? "\x01" : column ? "\x02" + std::string(column->heading) : name_key(text);
    if (key.empty()) continue;
    const auto first = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == key; });
    if (first != seen.end()) {
      const std::string shown = id ? std::string(kHoleIdHeading) : column ? std::string(column->heading) : text;
      const std::string before = t.heading_of(first->second);
      const bool same = name_key(before) == name_key(text);
      t.heading_faults.push_back(
          {t.row_place(t.heading_row), "“" + shown + "”列出现两次（" + column_number(t, first->second) + (same ? "" : "“" + before + "”") +
                               "和" + column_number(t, e.column) + (same ? "" : "“" + text + "”") + "）"});
      continue;
    }
    seen.emplace_back(key, e.column);
    if (id)
      t.id_column = e.column;
    else if (column)
      t.columns[e.column - 1] = column;
  }
  if (t.id_column > 0)
    for (int row = t.heading_row + 1; row <= t.cells.used_rows(); ++row) {
      if (t.cells.row(row).empty()) continue;
      std::string id = hole_id_text(t.cells.cell(row, t.id_column));
      if (id.empty())
        t.rows_without_id.push_back(row);
      else
        t.rows[std::move(id)].push_back(row);
    }
  tables_->push_back(std::move(t));
}

bool DrillholeDatabase::has_hole(std::string_view id) const {
  return std::find(holes_.begin(), holes_.end(), id) != holes_.end();
}

const DatabaseTable* DrillholeDatabase::table(TableKind kind) const {
  for (const DatabaseTable& t : *tables_)
    if (t.shape->kind == kind && kind != TableKind::Named) return &t;
  return nullptr;
}

std::optional<DatabaseFault> DrillholeDatabase::collar_fault(std::string_view id) const {
  const DatabaseTable& collar = *table(TableKind::Collar);
  const auto it = collar.rows.find(std::string(id));
  if (it == collar.rows.end() || it->second.size() < 2) return std::nullopt;
  const std::vector<int>& rows = it->second;
  std::string lines;
  for (std::size_t i = 0; i < rows.size(); ++i)
    lines += std::string(i == 0 ? "" : i + 1 == rows.size() ? "和" : "、") + "第" +
             std::to_string(collar.line_of(rows[i], collar.id_column)) + "行";
  return DatabaseFault{collar.row_place(rows[1]),
                       "钻孔“" + std::string(id) + "”在定位表中出现" + counted(rows.size(), "两次") + "（" + lines + "）"};
}

std::optional<DatabaseFault> DrillholeDatabase::stray_fault(std::string_view id) const {
  if (std::find(strays_.begin(), strays_.end(), id) == strays_.end()) return std::nullopt;
  std::string uses;
  for (const DatabaseTable& t : *tables_) {
    const auto it = t.rows.find(std::string(id));
    if (it == t.rows.end()) continue;
    const std::vector<int>& rows = it->second;
    uses += (uses.empty() ? "" : "、") + t.row_place(rows.front()) +
            (rows.size() > 1 ? "等 " + std::to_string(rows.size()) + " 行" : "");
  }
  return DatabaseFault{std::string(id), "定位表中没有这个孔（" + uses + "用到它）"};
}

std::vector<DatabaseFault> DrillholeDatabase::refusals(std::string_view id) const {
  std::vector<DatabaseFault> out;
  if (auto stray = stray_fault(id)) out.push_back(std::move(*stray));
  if (auto twice = collar_fault(id)) out.push_back(std::move(*twice));
  if (!has_hole(id) && out.empty()) return out;
  for (const DatabaseTable& t : *tables_)
    if (t.id_column > 0 && (&t == table(TableKind::Collar) || t.rows.contains(std::string(id))))
      out.insert(out.end(), t.heading_faults.begin(), t.heading_faults.end());
  return out;
}

std::vector<DatabaseFault> DrillholeDatabase::refusals() const {
  std::vector<DatabaseFault> out;
  for (const DatabaseTable& t : *tables_)
    if (t.id_column > 0) out.insert(out.end(), t.heading_faults.begin(), t.heading_faults.end());
  for (const std::string& id : holes_)
    if (auto twice = collar_fault(id)) out.push_back(std::move(*twice));
  for (const std::string& id : strays_) out.push_back(*stray_fault(id));
  return out;
}

Workbook load_database_hole(const fs::path& database, std::string_view hole, std::optional<char> separator) {
  const DrillholeDatabase db(database, separator);
  if (!hole.empty()) return db.hole(hole);
  if (db.holes().size() != 1)
    throw Error("钻孔数据库 " + db.name() + " 中有 " + std::to_string(db.holes().size()) +
                " 个钻孔，请用 --hole 指定其中一个（zelmar-cli holes --database 列出全部钻孔）");
  return db.hole(db.holes().front());
}

std::optional<fs::path> table_file_database(const fs::path& path) {
  if (!is_table_file_name(path)) return std::nullopt;
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

Workbook load_hole(const fs::path& path, const std::optional<std::string>& database_hole, std::optional<char> separator) {
  if (database_hole) return load_database_hole(path, *database_hole, separator);
  if (const auto folder = table_file_database(path)) return load_database_hole(*folder, "", separator);
  return load_workbook(path);
}

std::vector<HoleSummary> hole_summaries(const DrillholeDatabase& database) {
  std::vector<HoleSummary> out;
  for (const std::string& id : database.holes()) {
    if (!database.refusals(id).empty()) continue;
    std::vector<DatabaseFault> faults;  // the check's to name: the list names the hole as it can be made
    const Workbook hole = database.hole(id, &faults);
    const auto depth = workbook_depth(hole);
    out.push_back({id, depth ? depth->depth : std::string(), hole.sheet(1).last_row() - 1, hole.sheet(2).last_row() - 1,
                   hole.sheet(3).last_row() - 1});
  }
  return out;
}

}  // namespace zelmar
