// The README's and the guide's tables of the sheets found by name and of a database's tables
// are the schema's, row by row: every name a sheet or a table goes by, every heading of its
// columns and which are optional. A row that differs is printed as the schema has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/database/database_tables.h"
#include "core/workbook/workbook_schema.h"
#include "support/test_data.h"

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;

/// How one of the documents writes a row.
struct Words {
  const char* row_start;     // "| "
  const char* cell;          // " | "
  const char* row_end;       // " |"
  const char* row_end_of_cell;  // the end of a cell that more cells follow: " |"
  const char* names;         // between names: ", "
  const char* open;          // around a column's other headings: " ("
  const char* close;         // ")"
  const char* next_column;   // "; "
  const char* optional;      // "optional "
  const char* optional_sheet_column;  // of a named sheet's
  const char* either;        // "孔深, or 自 and 至": ", or "
  const char* both;          // " and "
  const char* hole_sheet_labels;  // the collar's other columns
  const char* grades;        // the samples' other columns
  const char* named_columns;  // a named sheet's table
  const char* named_sheets;  // between the named sheets of one row
  const char* becomes[6];    // by TableKind
};

const Words kReadme{"| ", " | ", " |", " |", ", ", " (", ")", "; ", "optional ", "optional ", ", or ", " and ",
                    " and any other label of 钻孔信息", ", and the grades (any other heading)", "工程号 and the columns of that sheet",
                    "; ", {"the hole sheet", "the 测斜 sheet", "sheet 1", "sheet 2", "sheet 3", "that sheet"}};
const Words kGuide{"<tr><td>", "</td><td>", "</td></tr>", "</td>", "、", "（", "）", "；", "可选：", "可加 ", "，或", "和",
                   "，以及钻孔信息表的其他标签", "，其他标题都是分析项目（品位）", "工程号和同名工作表的各列", "；",
                   {"钻孔信息表", "“测斜”工作表", "第 1 个工作表", "第 2 个工作表", "第 3 个工作表", "同名工作表"}};

std::string joined(const std::vector<std::string>& items, const char* between) {
  std::string s;
  for (const std::string& item : items) s += (s.empty() ? "" : between) + item;
  return s;
}

/// "自 (从, FROM)": a heading with the others it goes by.
std::string heading_with_others(std::string_view heading, std::span<const std::string_view> headings,
                                std::span<const std::string_view> exports, const Words& w) {
  std::vector<std::string> others;
  for (const auto list : {headings, exports})
    for (const std::string_view h : list)
      if (h != heading) others.emplace_back(h);
  return std::string(heading) + (others.empty() ? "" : w.open + joined(others, w.names) + w.close);
}

/// The columns of a table: 工程号, those it needs, then "optional" and the others.
std::string table_columns(const TableShape& shape, const Words& w) {
  if (shape.kind == TableKind::Named) return w.named_columns;
  std::vector<std::string> needed{shape.kind == TableKind::Collar
                                      ? heading_with_others(kHoleIdHeading, hole_id_headings(), hole_id_exports(), w)
                                      : std::string(kHoleIdHeading)};
  std::vector<std::string> optional;
  for (const TableColumn& c : shape.columns)
    (c.required ? needed : optional).push_back(heading_with_others(c.heading, c.headings, c.exports, w));
  std::string s = joined(needed, w.next_column);
  if (!optional.empty()) s += w.next_column + std::string(w.optional) + joined(optional, w.names);
  if (shape.kind == TableKind::Collar) s += w.hole_sheet_labels;
  if (shape.kind == TableKind::Samples) s += w.grades;
  return s;
}

std::vector<std::string> table_names(const TableShape& shape) {
  std::vector<std::string> names{std::string(shape.name)};
  const auto add = [&](std::span<const std::string_view> list) {
    for (const std::string_view n : list)
      if (n != shape.name) names.emplace_back(n);
  };
  if (shape.names) {
    add(shape.names->names);
    add(shape.names->exports);
  } else {
    add(shape.named->names);
    add(shape.named->exports);
  }
  return names;
}

/// The rows of the database's tables, the named sheets' tables in one row.
std::vector<std::string> table_rows(const Words& w) {
  std::vector<std::string> rows;
  std::vector<std::string> named;
  for (const TableShape& shape : table_shapes()) {
    if (shape.kind == TableKind::Named) {
      named.push_back(joined(table_names(shape), w.names));
      continue;
    }
    rows.push_back(w.row_start + joined(table_names(shape), w.names) + w.cell + table_columns(shape, w) + w.cell +
                   w.becomes[static_cast<int>(shape.kind)] + w.row_end);
  }
  rows.push_back(w.row_start + joined(named, w.named_sheets) + w.cell + w.named_columns + w.cell +
                 w.becomes[static_cast<int>(TableKind::Named)] + w.row_end);
  return rows;
}

/// The first two cells of a named sheet's row: its names and its columns, the place first ("孔深,
/// or 自 and 至"), the needed ones in order, then "optional" and the others.
std::string sheet_row_start(const NamedSheetRow& named, const Words& w) {
  std::vector<std::string> names;
  for (const std::string_view n : named.names) names.emplace_back(n);
  const auto shown = [&](const SheetColumn& c) { return heading_with_others(c.heading, c.headings, c.exports, w); };
  std::vector<std::string> needed, optional;
  bool place_said = false;
  for (const SheetColumn& c : named.columns) {
    if (c.need == Need::Optional) {
      optional.push_back(shown(c));
    } else if (c.need == Need::Required) {
      needed.push_back(shown(c));
    } else if (!place_said) {
      place_said = true;
      const SheetColumn* depth = named.column(SheetRole::Depth);
      const SheetColumn* from = named.column(SheetRole::From);
      const SheetColumn* to = named.column(SheetRole::To);
      if (named.shape == SheetShape::Point) needed.push_back(shown(*depth));
      if (named.shape == SheetShape::Interval) needed.push_back(shown(*from) + w.next_column + shown(*to));
      if (named.shape == SheetShape::PointOrInterval)
        needed.push_back(shown(*depth) + w.either + shown(*from) + w.both + shown(*to));
    }
  }
  std::string columns = joined(needed, w.next_column);
  if (!optional.empty()) columns += w.next_column + std::string(w.optional_sheet_column) + joined(optional, w.names);
  return w.row_start + joined(names, w.names) + w.cell + columns + w.row_end_of_cell;
}

std::string document(const char* path) { return file_bytes(fs::path(ZELMAR_TEST_DATA) / ".." / ".." / path); }

TEST(SchemaDocs, TheDatabasesTablesAreTheSchemas) {
  for (const auto& [path, words] : {std::pair{"README.md", &kReadme}, std::pair{"docs/guide.html", &kGuide}}) {
    const std::string text = document(path);
    for (const std::string& row : table_rows(*words)) EXPECT_NE(text.find(row + "\n"), std::string::npos) << path << ":\n" << row;
  }
}

TEST(SchemaDocs, TheSheetsFoundByNameAreTheSchemas) {
  for (const auto& [path, words] : {std::pair{"README.md", &kReadme}, std::pair{"docs/guide.html", &kGuide}}) {
    const std::string text = document(path);
    for (const NamedSheetRow& named : named_sheet_rows()) {
      if (named.shape == SheetShape::Table) continue;  // the survey sheets, told of in the text
      const std::string row = sheet_row_start(named, *words);
      EXPECT_NE(text.find(row), std::string::npos) << path << ":\n" << row;
    }
  }
}

}  // namespace
}  // namespace zelmar::testing
