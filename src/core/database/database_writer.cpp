#include "core/database/database_writer.h"

#include <algorithm>
#include <system_error>

#include "core/base/path_text.h"
#include "core/input_fields.h"
#include "core/column/cell_rules.h"
#include "core/database/database_tables.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/exchange/disk_folder.h"
#include "core/base/numbers.h"
#include "core/exchange/output_interface.h"
#include "core/hole/hole_sheet.h"
#include "core/workbook/csv/csv_writer.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/sheet_layout.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_schema.h"
#include "core/workbook/xlsx/xlsx_writer.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace fs = std::filesystem;

struct DatabaseBuilder::Table {
  std::string name;
  std::vector<std::string> headings;  // by column, from A
  SheetBuilder cells;
  int next_row = 2;

  /// The column of a heading, added at the right when it is new.
  int column(const std::string& heading) {
    const auto it = std::find(headings.begin(), headings.end(), heading);
    if (it != headings.end()) return static_cast<int>(it - headings.begin()) + 1;
    headings.push_back(heading);
    return static_cast<int>(headings.size());
  }
};

namespace {

/// A cell as the table holds it; throws Error for one whose formula has no usable result.
CellValue table_value(const Workbook& workbook, int sheet, int row, int column, const CellValue& cell) {
  if (const std::string problem = cell_problem(cell); !problem.empty())
    throw Error(cell_place(workbook, sheet, row, column) + "：" + problem + "，无法写入钻孔数据库");
  return cell.kind() == CellValue::Kind::Date ? CellValue::text(cell.as_text()) : cell;
}

std::string heading_text(const CellValue& cell) {
  if (cell.holds_number()) return format_double(cell.as_number());
  return heading_key(cell.as_text()).empty() ? std::string() : std::string(cell.as_text());
}

TableKind kind_of(SheetKind sheet) {
  return sheet == SheetKind::Runs ? TableKind::Runs : sheet == SheetKind::Layers ? TableKind::Layers : TableKind::Samples;
}

/// The shape column that a sheet's fixed column becomes.
const TableColumn* shape_column(const TableShape& shape, int sheet_column) {
  for (const TableColumn& c : shape.columns)
    if (c.sheet_column == sheet_column) return &c;
  return nullptr;
}

/// The headings a table starts with: 工程号, then those of its fixed and required columns (all of
/// the collar's); the others are added as the holes have them, a named sheet's all.
std::vector<std::string> shape_headings(const TableShape& shape) {
  std::vector<std::string> h{std::string(kHoleIdHeading)};
  for (const TableColumn& c : shape.columns)
    if (c.required || c.sheet_column != 0 || shape.kind == TableKind::Collar) h.emplace_back(c.heading);
  return h;
}

}  // namespace

DatabaseBuilder::DatabaseBuilder() {
  for (const TableShape& shape : table_shapes()) table(std::string(shape.name), shape_headings(shape));
}
DatabaseBuilder::~DatabaseBuilder() = default;

DatabaseBuilder::Table& DatabaseBuilder::table(const std::string& name, std::vector<std::string> headings) {
  for (auto& t : tables_)
    if (t->name == name) return *t;
  tables_.push_back(std::make_unique<Table>(Table{name, std::move(headings), SheetBuilder(name)}));
  return *tables_.back();
}

void DatabaseBuilder::add(const Workbook& workbook, const std::string& id) {
  if (id.empty()) throw Error("钻孔工作簿 " + workbook.name() + " 没有工程号");
  if (const auto [it, fresh] = ids_.emplace(id, workbook.name()); !fresh)
    throw Error("钻孔工作簿 " + workbook.name() + " 与 " + it->second + " 的工程号都是“" + id + "”，数据库中每个钻孔只能有一个");
  const CellValue id_cell = CellValue::text(id);

  // the collar row: every label of the hole sheet with a value
  Table& collar = table(std::string(table_shape(TableKind::Collar).name), {});
  collar.cells.add(collar.next_row, 1, id_cell);
  if (const Sheet* hole = workbook.hole_sheet())
    for (const HoleSheetRow& r : hole_sheet_rows(workbook)) {
      if (is_hole_id_heading(r.label)) continue;
      const CellValue value = hole->cell(r.row, 2);
      if (value.is_empty()) continue;
      collar.cells.add(collar.next_row, collar.column(r.label), table_value(workbook, kHoleSheet, r.row, 2, value));
    }
  ++collar.next_row;

  // sheets 1 to 3
  for (const SheetKind sk : {SheetKind::Runs, SheetKind::Layers, SheetKind::Samples}) {
    const int s = static_cast<int>(sk);
    if (workbook.sheet_count() < s) continue;
    const TableShape& shape = table_shape(kind_of(sk));
    Table& t = table(std::string(shape.name), {});
    const Sheet& sheet = workbook.sheet(s);
    // where each sheet column goes in the table: 0 for nowhere
    std::vector<int> to(static_cast<std::size_t>(kMaxSheetColumns) + 1, 0);
    // the headings where they were found (of two rows, the lower one, else the group cell above)
    const SheetLayout layout = find_layout(sheet, sk);
    struct Heading {
      int row, column;
      std::string text;
    };
    std::vector<Heading> headings;
    for (const int heading_row : {layout.heading_row, layout.first_heading_row})
      for (const Sheet::Entry& e : sheet.row(heading_row))
        if (std::none_of(headings.begin(), headings.end(), [&](const auto& h) { return h.column == e.column; }))
          if (std::string h = heading_text(sheet.value_of(e)); !h.empty()) headings.push_back({heading_row, e.column, h});
    std::sort(headings.begin(), headings.end(), [](const Heading& a, const Heading& b) { return a.column < b.column; });
    std::vector<const Heading*> placed;  // the columns right of the fixed ones that have a column of the table
    for (const Heading& heading : headings) {
      if (heading.column <= last_fixed_column(sk)) continue;
      // a heading the table knows goes under its own name; one of a fixed column or of the
      // hole's id, or a second of one column, is no column here: but for the samples, whose
      // every other heading is a grade, the table would lose it
      const TableColumn* known = find_table_column(shape, heading.text);
      const std::string under = known ? std::string(known->heading) : heading.text;
      std::string is;
      int at = 0;
      if (is_hole_id_heading(heading.text)) {
        is = "是工程号列";
      } else if (known && known->sheet_column != 0) {
        is = "是" + std::string(shape.name) + "的“" + under + "”列";
      } else {
        at = t.column(under);
        for (const Heading* other : placed)
          if (to[other->column] == at) is = "与" + column_letter(other->column) + "列（" + other->text + "）是同一列";
      }
      if (is.empty()) {
        to[heading.column] = at;
        placed.push_back(&heading);
      } else if (sk == SheetKind::Samples) {
        throw Error(cell_place(workbook, s, heading.row, heading.column) + "：标题“" + heading.text + "”在钻孔数据库中" + is +
                    "，这一列无法写入，请换一个标题");
      }
    }
    for (const WorkbookColumn& c : columns_of(sk))
      if (const TableColumn* sc = shape_column(shape, c.column)) to[c.column] = t.column(std::string(sc->heading));
    const int from_column = sk == SheetKind::Layers ? t.column("自") : 0;
    std::optional<CellValue> previous = CellValue::number(0);
    std::vector<std::pair<CellValue, CellValue>> intervals;  // as the database will sort them
    for (int row = layout.first_data_row; row <= sheet.last_row(); ++row) {
      t.cells.add(t.next_row, 1, id_cell);
      for (const Sheet::Entry& e : sheet.row(row))
        if (to[e.column]) t.cells.add(t.next_row, to[e.column], table_value(workbook, s, row, e.column, sheet.value_of(e)));
      const CellValue depth = sheet.cell(row, column_of(sk, Role::To));
      if (from_column) {
        // a layer starts where the one before it ends
        intervals.emplace_back(previous.value_or(CellValue()), depth);
        if (previous) t.cells.add(t.next_row, from_column, *previous);
        previous = depth.is_empty() || !cell_problem(depth).empty() ? std::nullopt : std::optional(depth);
      } else {
        intervals.emplace_back(sheet.cell(row, column_of(sk, Role::From)), depth);
      }
      ++t.next_row;
    }
    note_order(workbook, sheet, intervals);
  }

  // each named sheet the workbook reads, the first of its names, as the table of its kind: the
  // survey's columns under the schema's headings, the others' as they are
  for (const TableShape& shape : table_shapes()) {
    if (!shape.named) continue;
    const int s = find_named_sheet(workbook, *shape.named);
    if (s == 0) continue;
    const Sheet& sheet = workbook.sheet(s);
    const bool survey = shape.kind == TableKind::Survey;
    Table& t = table(std::string(shape.name), {});
    std::vector<int> to(static_cast<std::size_t>(kMaxSheetColumns) + 1, 0);
    for (const Sheet::Entry& e : sheet.row(1))
      if (std::string h = heading_text(sheet.value_of(e)); !h.empty() && !is_hole_id_heading(h)) {
        if (const TableColumn* c = find_table_column(shape, h)) h = c->heading;
        to[e.column] = t.column(h);
      }
    const int depth_column = survey ? t.column("孔深") : 0;
    std::vector<std::pair<CellValue, CellValue>> intervals;
    for (int row = 2; row <= sheet.used_rows(); ++row) {
      bool any = false;
      for (const Sheet::Entry& e : sheet.row(row))
        if (to[e.column]) {
          t.cells.add(t.next_row, to[e.column], table_value(workbook, s, row, e.column, sheet.value_of(e)));
          any = true;
        }
      if (!any) continue;
      if (depth_column)
        for (const Sheet::Entry& e : sheet.row(row))
          if (to[e.column] == depth_column) intervals.emplace_back(sheet.value_of(e), CellValue());
      t.cells.add(t.next_row++, 1, id_cell);
    }
    if (depth_column) note_order(workbook, sheet, intervals);
  }
}

void DatabaseBuilder::note_order(const Workbook& workbook, const Sheet& sheet,
                                 std::span<const std::pair<CellValue, CellValue>> intervals) {
  const std::vector<std::size_t> order = depth_order(intervals);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] != i) {
      notices_.push_back("钻孔工作簿 " + workbook.name() + " 的工作表“" + sheet.name() +
                         "”各行不按深度排列：由数据库读出时按深度排序，柱状图将与由该工作簿生成的不同");
      return;
    }
}

std::vector<Sheet> DatabaseBuilder::finish() && {
  std::vector<Sheet> out;
  for (auto& t : tables_) {
    if (t->next_row == 2) continue;
    for (std::size_t c = 0; c < t->headings.size(); ++c) t->cells.add(1, static_cast<int>(c) + 1, CellValue::text(t->headings[c]));
    out.push_back(std::move(t->cells).finish());
  }
  return out;
}

void write_database_csv(const std::vector<Sheet>& tables, const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) throw Error("无法使用输出文件夹 " + path_utf8(dir) + "：无法创建");
  std::vector<PendingFile> files;
  for (const Sheet& t : tables) files.push_back({t.name() + ".csv", write_csv(t)});
  // a table of a database is a CSV file of a table's name
  const auto own = [](std::string_view name) {
    constexpr std::string_view csv = ".csv";
    if (!name.ends_with(csv)) return false;
    const std::string_view table = name.substr(0, name.size() - csv.size());
    return find_table_shape(table) != nullptr;
  };
  DiskFolder(dir, {.own = own}).commit(files);
}

void write_database_xlsx(const std::vector<Sheet>& tables, const fs::path& file) {
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw Error("无法写入 " + path_utf8(file) + "：文件夹 " + path_utf8(dir) + " 不存在");
  const std::string name = path_utf8(file.filename());
  DiskFolder(dir, {.own = [&](std::string_view n) { return n == name; }}).commit({{name, xlsx_bytes(tables)}});
}

std::string workbook_hole_id(const Workbook& workbook, const fs::path& path) {
  std::string id = hole_sheet_id(workbook);
  return id.empty() ? path_utf8(path.stem()) : id;
}

}  // namespace zelmar
