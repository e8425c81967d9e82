// One schema for the workbook and the database: every name of a sheet and every heading of a
// column the schema knows is taken alike by a workbook and by a database. A sheet, a heading or
// a hole sheet's label of the full hole renamed to one of its other names draws what the full
// hole draws, from the workbook and from the database written from it; a table file or a
// table's heading renamed so makes the same hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/database/database_tables.h"
#include "core/database/drillhole_database.h"
#include "core/hole/hole_sheet.h"
#include "core/sheets/sheet_table.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook_schema.h"
#include "core/workbook/xlsx/xlsx_writer.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/wine.h"

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;

const std::string kNoMarker = "/nonexistent/excel.bz";
constexpr std::string_view kHoleId = "ZK9";

/// What a case renames, and where.
enum class Place { SheetName, SheetHeading, FoundHeading, HoleLabel, TableName, TableHeading };

struct NameCase {
  Place place;
  int sheet;            // a NamedSheet, a SheetKind, or an index of table_shapes()
  int column;           // the column of the schema row renamed (an index); -1 for a sheet's or a table's name, or a table's 工程号
  std::string name;     // the name it is given

  std::string label() const {
    static const char* const kPlaces[] = {"SheetName", "SheetHeading", "FoundHeading", "HoleLabel", "TableName", "TableHeading"};
    std::string s = kPlaces[static_cast<int>(place)];
    for (const unsigned char c : name)
      if (std::isalnum(c)) s += static_cast<char>(c);
    return s;
  }
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label() << " " << c.name; }

/// Every name of a list but the first, which the fixture has.
void others(std::vector<NameCase>& out, Place place, int sheet, int column, std::span<const std::string_view> names,
            std::span<const std::string_view> exports, std::string_view own) {
  for (const auto list : {names, exports})
    for (const std::string_view n : list)
      if (name_key(n) != name_key(own)) out.push_back({place, sheet, column, std::string(n)});
}

/// The cases, from the schema: each name a sheet, a column or a table goes by but the one the
/// full hole (or its database) has.
std::vector<NameCase> workbook_cases() {
  std::vector<NameCase> out;
  for (const NamedSheetRow& named : named_sheet_rows()) {
    const int id = static_cast<int>(named.id);
    others(out, Place::SheetName, id, -1, named.names, named.exports, named.name());
    if (!named.table_name.empty()) out.push_back({Place::SheetName, id, -1, std::string(named.table_name)});
    for (std::size_t c = 0; c < named.columns.size(); ++c)
      others(out, Place::SheetHeading, id, static_cast<int>(c), named.columns[c].headings, named.columns[c].exports,
             named.columns[c].heading);
  }
  const std::span<const WorkbookColumn> schema = workbook_schema();
  for (std::size_t c = 0; c < schema.size(); ++c)
    if (schema[c].column == 0)
      others(out, Place::FoundHeading, static_cast<int>(schema[c].sheet), static_cast<int>(c), schema[c].headings,
             schema[c].exports, schema[c].heading);
  for (std::size_t c = 0; c < hole_labels().size(); ++c)
    others(out, Place::HoleLabel, 0, static_cast<int>(c), hole_labels()[c].headings, hole_labels()[c].exports, "");
  return out;
}

std::vector<NameCase> database_cases() {
  std::vector<NameCase> out;
  const std::span<const TableShape> shapes = table_shapes();
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    const TableShape& shape = shapes[s];
    const int i = static_cast<int>(s);
    if (shape.names) {
      out.push_back({Place::TableName, i, -1, std::string(shape.names->table) + " "});  // blanks aside
      others(out, Place::TableName, i, -1, shape.names->names, shape.names->exports, shape.name);
    } else {
      others(out, Place::TableName, i, -1, shape.named->names, shape.named->exports, shape.name);
    }
    // the hole's id by each of its headings in the collar, by one of mining software's elsewhere
    if (shape.kind == TableKind::Collar)
      others(out, Place::TableHeading, i, -1, hole_id_headings(), hole_id_exports(), kHoleIdHeading);
    else
      out.push_back({Place::TableHeading, i, -1, std::string(hole_id_exports().front())});
    for (std::size_t c = 0; c < shape.columns.size(); ++c) {
      const TableColumn& column = shape.columns[c];
      others(out, Place::TableHeading, i, static_cast<int>(c), column.headings, column.exports, column.heading);
      for (const std::string_view e : column.exports) {  // in any case
        std::string lower(e);
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        out.push_back({Place::TableHeading, i, static_cast<int>(c), lower});
      }
    }
  }
  return out;
}

/// A sheet again, under `name`, each cell as `change` gives it.
Sheet copied(const Sheet& sheet, const std::string& name,
             const std::function<CellValue(int row, int column, const CellValue&)>& change = {}) {
  SheetBuilder b(name);
  for (const Sheet::Entry& e : sheet.entries()) {
    const CellValue v = sheet.value_of(e);
    b.add(static_cast<int>(e.row), e.column, change ? change(static_cast<int>(e.row), e.column, v) : v);
  }
  return std::move(b).finish();
}

/// The full hole of the examples as sheets, with a hole sheet whose 终孔孔深 is the workbook's
/// own and a remarks sheet with (empty) columns 自 and 至 beside its 孔深.
std::vector<Sheet> full_hole() {
  const Workbook w = load_workbook(fs::path(ZELMAR_TEST_DATA) / ".." / ".." / "examples" / "full-hole.xls");
  SheetBuilder hole{std::string(kHoleSheetName)};
  const std::string depth = workbook_depth(w)->depth;  // a text cell holds a view of its text
  const std::pair<const char*, CellValue> rows[] = {
      {"工程号", CellValue::text(kHoleId)},          {"标题", CellValue::text("全孔示例钻孔综合柱状图")},
      {"X", CellValue::number(3712458.2)},            {"Y", CellValue::number(38512643.75)},
      {"H", CellValue::number(1286.4)},               {"终孔孔深", CellValue::text(depth)},
      {"方位角", CellValue::number(135)},             {"倾角", CellValue::number(75)},
      {"开孔日期", CellValue::text("2012年3月23日")}, {"终孔日期", CellValue::text("2012年4月5日")},
  };
  int row = 1;
  for (const auto& [label, value] : rows) {
    hole.add(row, 1, CellValue::text(label));
    hole.add(row++, 2, value);
  }
  std::vector<Sheet> sheets{std::move(hole).finish()};
  for (int s = 1; s <= w.sheet_count(); ++s) {
    const Sheet& sheet = w.sheet(s);
    if (!named_sheet_row(NamedSheet::Remarks).goes_by(sheet.name())) {
      sheets.push_back(sheet);
      continue;
    }
    SheetBuilder b(sheet.name());
    for (const Sheet::Entry& e : sheet.entries()) b.add(static_cast<int>(e.row), e.column, sheet.value_of(e));
    b.add(1, 10, CellValue::text("自"));
    b.add(1, 11, CellValue::text("至"));
    sheets.push_back(std::move(b).finish());
  }
  return sheets;
}

/// The heading's column in row 1 of a sheet that one of `names` gives; 0 for none.
int headed(const Sheet& sheet, std::span<const std::string_view> names, std::string_view own = {}) {
  for (const Sheet::Entry& e : sheet.row(1)) {
    const CellValue v = sheet.value_of(e);
    if (!v.holds_text()) continue;
    const std::string key = name_key(v.as_text());
    if ((!own.empty() && key == name_key(own)) || goes_by(names, {}, key)) return e.column;
  }
  return 0;
}

/// The full hole with what a case of the workbook renames renamed, and the column renamed (of a
/// heading or a label's row).
struct Renamed {
  std::vector<Sheet> sheets;
  int sheet = 0;   // the numbered sheet renamed, or of its heading; kHoleSheet for a label
  int column = 0;  // the column of the heading; the row of the label
};

Renamed renamed(std::vector<Sheet> sheets, const NameCase& c) {
  Renamed r;
  const auto rename_cell = [&](std::size_t s, int row, int column) {
    r.sheet = static_cast<int>(s);
    r.column = row == 1 ? column : row;
    sheets[s] = copied(sheets[s], sheets[s].name(), [&](int at_row, int at_column, const CellValue& v) {
      return at_row == row && at_column == column ? CellValue::text(c.name) : v;
    });
  };
  for (std::size_t s = 0; s < sheets.size() && r.sheet == 0; ++s) {
    const bool hole = s == 0;
    const int number = static_cast<int>(s);  // sheets 1 to 3 stand first after the hole sheet
    if (c.place == Place::SheetName || c.place == Place::SheetHeading) {
      const NamedSheetRow& named = named_sheet_row(static_cast<NamedSheet>(c.sheet));
      if (hole || number <= 3 || !named.goes_by(sheets[s].name())) continue;
      if (c.place == Place::SheetName) {
        r.sheet = number;
        sheets[s] = copied(sheets[s], c.name);
      } else {
        rename_cell(s, 1, headed(sheets[s], named.columns[static_cast<std::size_t>(c.column)].headings));
      }
    } else if (c.place == Place::FoundHeading) {
      const WorkbookColumn& column = workbook_schema()[static_cast<std::size_t>(c.column)];
      if (number == static_cast<int>(column.sheet)) rename_cell(s, 1, headed(sheets[s], column.headings, column.heading));
    } else if (c.place == Place::HoleLabel && hole) {
      const HoleLabel& label = hole_labels()[static_cast<std::size_t>(c.column)];
      for (int row = 1; row <= sheets[s].used_rows(); ++row)
        if (sheets[s].cell(row, 1).as_text() == label.label) rename_cell(s, row, 1);
      r.sheet = kHoleSheet;
      break;
    }
  }
  EXPECT_TRUE(r.sheet > 0 || c.place == Place::HoleLabel) << "the full hole has no such sheet";
  EXPECT_TRUE(r.column > 0 || c.place == Place::SheetName) << "the full hole has no such heading";
  r.sheets = std::move(sheets);
  return r;
}

/// The workbook of the sheets, the hole sheet first.
Workbook workbook_of(const std::vector<Sheet>& sheets) {
  return Workbook("renamed.xlsx", std::vector<Sheet>(sheets.begin() + 1, sheets.end()), sheets.front());
}

/// The files `all` writes for a workbook or a database.
std::map<std::string, std::string> all_files(const std::string& option, const fs::path& path, const fs::path& out) {
  const CliRun r = cli({"all", option, path_utf8(path), "--out", path_utf8(out), "--marker", kNoMarker});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  return files_in(out);
}

void expect_same_files(const std::map<std::string, std::string>& made, const std::map<std::string, std::string>& expected) {
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(made.size(), expected.size());
  for (const auto& [file, bytes] : expected) {
    ASSERT_TRUE(made.count(file)) << file;
    EXPECT_TRUE(made.at(file) == bytes) << file << " differs";
  }
}

class WorkbookName : public ::testing::TestWithParam<NameCase> {};

// A sheet or a label renamed draws the full hole; a heading renamed is the same column (a
// heading the chart draws as it is typed, 简易水文's, would draw otherwise). Either way the
// database gives the files the workbook gives.
TEST_P(WorkbookName, IsTakenByTheWorkbookAndComesBackFromItsDatabase) {
  if (under_wine())
    GTEST_SKIP() << "the schema's names are the same on every platform, and two hundred runs of the whole hole "
                    "through wine's reader processes take minutes of the Windows stage";
  const NameCase& c = GetParam();
  TempDir dir;
  const std::vector<Sheet> sheets = full_hole();
  // the hydrology's loss intervals and its levels (漏失, 稳定水位, their 自) are no column of
  // the examples' full hole; their sheet's own tests read them
  if (c.place == Place::SheetHeading && c.sheet == static_cast<int>(NamedSheet::Hydrology) &&
      (c.name == "静止水位" || c.name == "从" || c.name == "漏失情况"))
    GTEST_SKIP() << "the full hole has no " << c.name << " column";
  const Renamed r = renamed(sheets, c);
  std::ofstream(dir / "renamed.xlsx", std::ios::binary) << xlsx_bytes(r.sheets);
  const auto drawn = all_files("--workbook", dir / "renamed.xlsx", dir / "renamed");
  const Workbook w = workbook_of(r.sheets);
  switch (c.place) {
    case Place::SheetHeading: {
      const NamedSheetRow& named = named_sheet_row(static_cast<NamedSheet>(c.sheet));
      EXPECT_EQ(SheetTable(w, named, r.sheet).column(named.columns[static_cast<std::size_t>(c.column)].role), r.column);
      break;
    }
    case Place::FoundHeading: {
      const WorkbookColumn& column = workbook_schema()[static_cast<std::size_t>(c.column)];
      const ResolvedColumns columns(w);
      const FoundColumn* found = columns.find(column.sheet, column.role);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->column, r.column);
      break;
    }
    default: {
      SCOPED_TRACE("the workbook draws the full hole");
      std::ofstream(dir / "full.xlsx", std::ios::binary) << xlsx_bytes(sheets);
      expect_same_files(drawn, all_files("--workbook", dir / "full.xlsx", dir / "full"));
      if (c.place == Place::HoleLabel) {
        EXPECT_EQ(hole_sheet_rows(w)[static_cast<std::size_t>(r.column - 1)].label, hole_labels()[c.column].label);
      }
    }
  }
  const CliRun written = cli({"database", "--out", path_utf8(dir / "db"), path_utf8(dir / "renamed.xlsx")});
  ASSERT_EQ(written.status, 0) << written.err;
  SCOPED_TRACE("its database gives the workbook's files");
  expect_same_files(all_files("--database", dir / "db", dir / "from-db"), drawn);
}

INSTANTIATE_TEST_SUITE_P(Schema, WorkbookName, ::testing::ValuesIn(workbook_cases()),
                         [](const auto& info) { return info.param.label() + "_" + std::to_string(info.index); });

/// The cells of a hole's workbook made from a database, by their sheets' names (named sheets
/// stand in the order of their tables' files).
std::vector<std::string> hole_cells(const fs::path& database) {
  const Workbook w = DrillholeDatabase(database).hole(kHoleId);
  std::vector<std::string> out;
  for (int s = 0; s <= w.sheet_count(); ++s) {
    const Sheet& sheet = s == 0 ? *w.hole_sheet() : w.sheet(s);
    for (const Sheet::Entry& e : sheet.entries())
      out.push_back(sheet.name() + "!" + std::to_string(e.row) + "," + std::to_string(e.column) + "=" +
                    sheet.value_of(e).shown());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// A CSV table with its heading `from` (a field of line 1) replaced by `to`.
std::string with_heading(std::string csv, std::string_view from, std::string_view to) {
  const std::size_t end = csv.find('\r');
  std::size_t at = csv.find(std::string(from), 0);
  while (at != std::string::npos && at < end) {
    const bool starts = at == 3 || csv[at - 1] == ',';  // after the byte-order mark, or a separator
    const bool ends = csv[at + from.size()] == ',' || csv[at + from.size()] == '\r';
    if (starts && ends) return csv.replace(at, from.size(), to);
    at = csv.find(std::string(from), at + 1);
  }
  ADD_FAILURE() << "no heading " << from;
  return csv;
}

class TableName : public ::testing::TestWithParam<NameCase> {};

TEST_P(TableName, MakesTheSameHole) {
  if (under_wine())
    GTEST_SKIP() << "the schema's names are the same on every platform, and two hundred runs of the whole hole "
                    "through wine's reader processes take minutes of the Windows stage";
  const NameCase& c = GetParam();
  TempDir dir;
  std::ofstream(dir / "full.xlsx", std::ios::binary) << xlsx_bytes(full_hole());
  const CliRun written = cli({"database", "--out", path_utf8(dir / "db"), path_utf8(dir / "full.xlsx")});
  ASSERT_EQ(written.status, 0) << written.err;
  // the collar and the table alone, as they were written and renamed
  const TableShape& shape = table_shapes()[static_cast<std::size_t>(c.sheet)];
  const std::string collar = std::string(table_shape(TableKind::Collar).name) + ".csv";
  const std::string table = std::string(shape.name) + ".csv";
  ASSERT_TRUE(fs::exists(dir / "db" / utf8_path(table))) << table;
  for (const char* folder : {"written", "renamed"}) {
    fs::create_directory(dir / folder);
    for (const std::string& file : {collar, table})
      fs::copy_file(dir / "db" / utf8_path(file), dir / folder / utf8_path(file), fs::copy_options::overwrite_existing);
  }
  const fs::path file = dir / "renamed" / utf8_path(table);
  if (c.place == Place::TableName) {
    fs::rename(file, dir / "renamed" / utf8_path(c.name + ".csv"));
  } else {
    const std::string bytes = file_bytes(file);
    const std::string_view heading = c.column < 0 ? kHoleIdHeading : shape.columns[static_cast<std::size_t>(c.column)].heading;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << with_heading(bytes, heading, c.name);
  }
  const std::vector<std::string> expected = hole_cells(dir / "written");
  const std::string data_row = std::string(shape.sheet) + "!2,";
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& cell) { return cell.starts_with(data_row); }))
      << "the hole has rows of " << shape.sheet;
  EXPECT_EQ(hole_cells(dir / "renamed"), expected);
}

INSTANTIATE_TEST_SUITE_P(Schema, TableName, ::testing::ValuesIn(database_cases()),
                         [](const auto& info) { return info.param.label() + "_" + std::to_string(info.index); });

}  // namespace
}  // namespace zelmar::testing
