// A drillhole database read into the workbooks of its holes: tables and headings found by their
// names, values computed where a table lacks them, rows sorted, and the faults of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/database/database_check.h"
#include "core/database/database_tables.h"
#include "core/database/database_writer.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/xlsx/xlsx_writer.h"
#include "support/temp_dir.h"
#include "support/test_data.h"
#include "support/workbook_draft.h"

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;

fs::path mining_export() { return data("database/mining-export"); }

/// A column of a sheet from row 2 on, each cell as shown ("（空）" for an empty one).
std::vector<std::string> column(const Workbook& w, int sheet, int col) {
  std::vector<std::string> out;
  const Sheet& s = sheet == kHoleSheet ? *w.hole_sheet() : w.sheet(sheet);
  for (int row = 2; row <= s.used_rows(); ++row) out.push_back(w.cell(sheet, row, col).shown());
  return out;
}

/// The hole sheet as "label=value" lines.
std::vector<std::string> hole_fields(const Workbook& w) {
  std::vector<std::string> out;
  for (int row = 1; row <= w.hole_sheet()->used_rows(); ++row)
    out.push_back(std::string(w.cell(kHoleSheet, row, 1).as_text()) + "=" + w.cell(kHoleSheet, row, 2).shown());
  return out;
}

int sheet_named(const Workbook& w, std::string_view name) {
  for (int s = 1; s <= w.sheet_count(); ++s)
    if (w.sheet(s).name() == name) return s;
  return 0;
}

TEST(DatabaseTables, NamesAndHeadingsAreFoundWhateverTheirCaseBlanksAndUnits) {
  const std::pair<const char*, const char*> names[] = {
      {"Collar", "定位表"}, {"钻孔定位表", "定位表"}, {"开孔信息", "定位表"}, {"SURVEY", "测斜表"}, {"测斜", "测斜表"},
      {"钻进记录", "回次表"}, {"Geology", "岩性表"}, {"地层表", "岩性表"}, {"assay", "样品表"}, {"化验表", "样品表"},
  };
  for (const auto& [name, table] : names) {
    const TableShape* shape = find_table_shape(name);
    ASSERT_NE(shape, nullptr) << name;
    EXPECT_EQ(shape->name, table) << name;
  }
  EXPECT_EQ(find_table_shape("说明"), nullptr);
  EXPECT_EQ(find_table_shape("孔深检查")->kind, TableKind::Named);
  EXPECT_EQ(find_table_shape("测斜")->kind, TableKind::Survey);

  const std::tuple<const char*, const char*, const char*> headings[] = {
      {"定位表", "max_depth", "终孔孔深"}, {"定位表", " Northing ", "X"}, {"定位表", "开孔坐标N", "X"},
      {"定位表", "开孔坐标E", "Y"},        {"定位表", "RL (m)", "H"},      {"定位表", "Depth（m）", "终孔孔深"},
      {"测斜表", "depth", "孔深"},         {"测斜表", "INCL", "倾角"},     {"回次表", "Core Length", ""},
      {"回次表", "CORE_LENGTH", "岩矿芯长"}, {"回次表", "run_no", "回次号"}, {"岩性表", "Lith", "岩性"},
      {"岩性表", "desc", "岩矿芯描述"},     {"样品表", "Sample_ID", "样品编号"}, {"样品表", "Au (g/t)", ""},
  };
  for (const auto& [table, heading, column] : headings) {
    const TableColumn* c = find_table_column(*find_table_shape(table), heading);
    EXPECT_EQ(c ? c->heading : "", std::string_view(column)) << table << " " << heading;
  }
  for (const char* id : {"HOLEID", "hole_id", "BHID", "孔号", "钻孔编号", "孔名", "工程号"}) EXPECT_TRUE(is_hole_id_heading(id)) << id;
}

TEST(DrillholeDatabase, MiningExportBecomesTheWorkbooksOfItsHoles) {
  const DrillholeDatabase db(mining_export());
  EXPECT_EQ(db.holes(), (std::vector<std::string>{"DH01", "DH02"}));
  EXPECT_TRUE(database_faults(db).empty());
  const Workbook w = db.hole("DH01");
  // northing is X, easting Y; a dip of -90 is the chart's 90; the column PROJECT is no label
  EXPECT_EQ(hole_fields(w), (std::vector<std::string>{"工程号=\"DH01\"", "Y=512345.6", "X=3712458.2", "H=1250.3",
                                                      "终孔孔深=60", "方位角=135", "倾角=90"}));
  // runs in depth order, numbered, their footage and recovery computed
  EXPECT_EQ(column(w, 1, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(column(w, 1, 2), (std::vector<std::string>{"0", "3", "7.5", "12"}));
  EXPECT_EQ(column(w, 1, 4), (std::vector<std::string>{"3", "4.5", "4.5", "48"}));
  EXPECT_EQ(column(w, 1, 6), (std::vector<std::string>{"90", "93.3333333333333", "100", "96.875"}));
  // layers: 孔深 is 至, the thickness computed, the rock and the description right of the fixed columns
  EXPECT_EQ(column(w, 2, 1), (std::vector<std::string>{"\"Q4\"", "\"J3x\""}));
  EXPECT_EQ(column(w, 2, 2), (std::vector<std::string>{"12", "60"}));
  EXPECT_EQ(column(w, 2, 3), (std::vector<std::string>{"12", "48"}));
  EXPECT_EQ(w.cell(2, 1, 6).as_text(), "岩性");
  EXPECT_EQ(w.cell(2, 2, 7).as_text(), "第四系残坡积物,\n含砾石");
  // samples in depth order, the five grades in the table's order under their own headings
  EXPECT_EQ(column(w, 3, 2), (std::vector<std::string>{"\"S001\"", "\"S002\""}));
  EXPECT_EQ(column(w, 3, 5), (std::vector<std::string>{"1.5", "1.5"}));
  EXPECT_EQ(column(w, 3, 7), (std::vector<std::string>{"（空）", "（空）"}));  // no core length: no recovery
  const char* const grades[] = {"Au (g/t)", "Ag (g/t)", "Cu (%)", "Pb (%)", "Zn (%)"};
  for (int c = 8; c <= 12; ++c) EXPECT_EQ(w.cell(3, 1, c).as_text(), grades[c - 8]);
  // the survey by depth, dips as the chart prints them
  const int survey = sheet_named(w, "测斜");
  ASSERT_GT(survey, 0);
  EXPECT_EQ(column(w, survey, 1), (std::vector<std::string>{"0", "30", "60"}));
  EXPECT_EQ(column(w, survey, 3), (std::vector<std::string>{"90", "88.5", "87"}));
  // a table of a sheet of its own name becomes that sheet, its columns but the id as they are
  const int casing = sheet_named(w, "钻孔结构");
  ASSERT_GT(casing, 0);
  EXPECT_EQ(w.cell(casing, 1, 3).as_text(), "孔径(mm)");
  EXPECT_EQ(column(w, casing, 3), (std::vector<std::string>{"110", "91"}));
  EXPECT_EQ(sheet_named(db.hole("DH02"), "钻孔结构"), 0);
}

TEST(DrillholeDatabase, SheetsOfOneWorkbookAreTheSameDatabaseAsItsFiles) {
  TempDir dir;
  std::vector<Sheet> sheets;
  for (const char* name : {"collar", "survey", "runs", "geology", "assay", "钻孔结构"}) {
    const Workbook one = load_table_file(mining_export() / utf8_path(std::string(name) + ".csv"));
    sheets.push_back(one.sheet(1));
  }
  const fs::path book = dir.path() / "project.xlsx";
  std::ofstream(book, std::ios::binary) << xlsx_bytes(sheets);
  const DrillholeDatabase files(mining_export()), workbook(book);
  for (const std::string& id : files.holes()) {
    const Workbook a = files.hole(id), b = workbook.hole(id);
    ASSERT_EQ(a.sheet_count(), b.sheet_count()) << id;
    for (int s = 0; s <= a.sheet_count(); ++s) {
      const Sheet& x = s == 0 ? *a.hole_sheet() : a.sheet(s);
      const Sheet& y = s == 0 ? *b.hole_sheet() : b.sheet(s);
      ASSERT_EQ(x.cell_count(), y.cell_count()) << id << " sheet " << s;
      for (std::size_t i = 0; i < x.cell_count(); ++i)
        EXPECT_EQ(x.value_of(x.entries()[i]), y.value_of(y.entries()[i])) << id << " sheet " << s << " cell " << i;
    }
  }
}

TEST(DrillholeDatabase, FaultsOfTheTablesAreFoundAtTheirLines) {
  const DrillholeDatabase db(data("database/faults"));
  const std::vector<DatabaseFault> expected = {
      {"定位表.csv 第4行", "钻孔“ZK1”在定位表中出现两次（第2行和第4行）"},
      {"回次表.csv 第6行，“工程号”列", "工程号是空的：这一行不属于任何钻孔"},
      {"回次表.csv 第3行，“至”列", "21 超过了钻孔“ZK1”的终孔孔深 20（定位表.csv 第2行，“终孔孔深”列）"},
      {"样品表.csv 第1行", "没有工程号列（标题应为 工程号、孔号、钻孔编号、孔名、HOLEID、HOLE_ID 或 BHID），此表未使用"},
      {"ZK9", "定位表中没有这个孔（回次表.csv 第5行用到它）"},
      {"定位表.csv 第5行", "钻孔“ZK3”在回次表、岩性表和样品表中都没有数据"},
  };
  EXPECT_EQ(database_faults(db), expected);
  // the holes it cannot make are refused with their fault, the others made
  EXPECT_EQ(db.stray_holes(), std::vector<std::string>{"ZK9"});
  EXPECT_EQ(db.refusals("ZK1"), std::vector<DatabaseFault>{expected[0]});
  EXPECT_EQ(db.refusals("ZK9"), std::vector<DatabaseFault>{expected[4]});
  EXPECT_TRUE(db.refusals("ZK2").empty());
  EXPECT_EQ(db.refusals(), (std::vector<DatabaseFault>{expected[0], expected[4]}));
  EXPECT_THROW(db.hole("ZK1"), Error);
  EXPECT_EQ(db.hole("ZK2").sheet(1).last_row(), 2);
}

// A table file may have a title above its headings, which is no part of it: its lines keep
// their numbers in every message. A table whose first line is data says so.
TEST(DrillholeDatabase, ATitleAboveTheHeadingsIsPassedOverAndDataForHeadingsIsNamed) {
  TempDir dir;
  std::ofstream(dir.path() / utf8_path("定位表.csv"), std::ios::binary)
      << "青石岭矿区钻孔定位表（2024年5月导出）\n工程号;X;Y;H;终孔孔深\nZK1;1;2;3;20\nZK1;1;2;3;20\nZK2;1;2;3;30\n";
  std::ofstream(dir.path() / utf8_path("回次表.csv"), std::ios::binary) << "ZK2,0,10\nZK2,10,30\n";
  const DrillholeDatabase db(dir.path());
  EXPECT_EQ(db.holes(), (std::vector<std::string>{"ZK1", "ZK2"}));
  const std::vector<DatabaseFault> faults = database_faults(db);
  ASSERT_GE(faults.size(), 2u);
  EXPECT_EQ(faults[0], (DatabaseFault{"定位表.csv 第4行", "钻孔“ZK1”在定位表中出现两次（第3行和第4行）"}));
  EXPECT_EQ(faults[1], (DatabaseFault{"回次表.csv 第1行", "这一行是数据，不是标题：请在它上方加一行标题（工程号列的标题应为 " +
                                                             hole_id_headings_listed() + "），此表未使用"}));
  std::ofstream(dir.path() / utf8_path("定位表.csv"), std::ios::binary | std::ios::trunc) << "ZK1,1,2,3,20\nZK2,1,2,3,30\n";
  try {
    DrillholeDatabase none(dir.path());
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "定位表.csv 第1行：这一行是数据，不是标题：请在它上方加一行标题（工程号列的标题为 " +
                                         hole_id_headings_listed() + "），无法列出钻孔");
  }
}

// The collar and survey values of a hole are ruled where they are made into its workbook: a
// value refused stops the hole being made, naming the table's file, line and column; the check
// makes the hole without it and lists it among the tables' faults.
TEST(DrillholeDatabase, CollarAndSurveyValuesAreRuledAtTheirLines) {
  const std::vector<std::string> collar = {"工程号,X,Y,H,终孔孔深,方位角,倾角",
                                           "ZK1,3712458.2,38512643.75,1286.4,100,10,-60"};
  const std::vector<std::string> survey = {"工程号,孔深,DIP,方位角", "ZK1,0,-60,10", "ZK1,50,-61,11"};
  const struct {
    const char* table;  // the file changed
    int line;
    int field;  // from 0
    const char* value;
    const char* heading;  // of the column the fault names; null for no fault
    const char* message;
  } cases[] = {
      {"定位表.csv", 2, 1, "NaN", "X", "X \"NaN\" 不是数字"},
      {"定位表.csv", 2, 1, "inf", "X", "X \"inf\" 不是数字"},
      {"定位表.csv", 2, 1, "1e300", "X", "X 1e+300 不在 -100000000 至 100000000 米之间"},
      {"定位表.csv", 2, 1, "1e999", "X", "X \"1e999\" 不是数字"},
      {"定位表.csv", 2, 3, "", nullptr, ""},  // an empty H: no value to rule
      {"定位表.csv", 2, 6, "95", "倾角", "倾角 95 的大小超过 90 度"},
      {"定位表.csv", 2, 5, "360", nullptr, ""},  // the same as 0
      {"测斜表.csv", 3, 2, "-120", "DIP", "倾角 -120 的大小超过 90 度"},
      {"测斜表.csv", 3, 2, "-90", nullptr, ""},
      {"测斜表.csv", 3, 2, "0", nullptr, ""},
      {"测斜表.csv", 3, 3, "720", "方位角", "方位角 720 不在 0 至 360 度之间"},
      {"测斜表.csv", 3, 3, "-1", "方位角", "方位角 -1 不在 0 至 360 度之间"},
      {"测斜表.csv", 3, 1, "120", "孔深", "孔深 120 超出终孔孔深 100"},
      {"测斜表.csv", 3, 1, "NaN", "孔深", "孔深 \"NaN\" 不是数字"},
      {"测斜表.csv", 3, 1, "1e300", "孔深", "孔深 1e+300 超出终孔孔深 100"},
      {"测斜表.csv", 2, 1, "60", nullptr, ""},  // lines out of order: the rows are sorted by depth
      {"测斜表.csv", 3, 1, "0", nullptr, ""},   // a repeated depth: a warning of the hole's check
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.value);
    TempDir dir;
    for (auto [name, lines] : {std::pair{"定位表.csv", collar}, std::pair{"测斜表.csv", survey}}) {
      if (std::string(name) == c.table) {
        std::string& line = lines[static_cast<std::size_t>(c.line - 1)];
        std::size_t start = 0;
        for (int f = 0; f < c.field; ++f) start = line.find(',', start) + 1;
        line = line.substr(0, start) + c.value + line.substr(std::min(line.find(',', start), line.size()));
      }
      std::ofstream out(dir.path() / utf8_path(name), std::ios::binary);
      for (const std::string& line : lines) out << line << "\n";
    }
    const DrillholeDatabase db(dir.path());
    std::vector<DatabaseFault> faults;
    db.hole("ZK1", &faults);
    if (!c.heading) {
      EXPECT_TRUE(faults.empty());
      EXPECT_TRUE(db.value_faults("ZK1").empty());
      EXPECT_NO_THROW(db.hole("ZK1"));
      continue;
    }
    const DatabaseFault expected{std::string(c.table) + " 第" + std::to_string(c.line) + "行，“" + c.heading + "”列",
                                 c.message};
    EXPECT_EQ(faults, std::vector<DatabaseFault>{expected});
    const std::vector<DatabaseFault> all = database_faults(db);
    EXPECT_NE(std::find(all.begin(), all.end(), expected), all.end());  // the check lists it
    try {
      db.hole("ZK1");
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), expected.place + "：" + expected.message);
    }
  }
  // dips as the chart prints them; a value refused is left out of the hole the check reads
  TempDir dir;
  std::ofstream(dir.path() / utf8_path("定位表.csv"), std::ios::binary) << collar[0] << "\n" << collar[1] << "\n";
  std::ofstream(dir.path() / utf8_path("测斜表.csv"), std::ios::binary)
      << survey[0] << "\nZK1,0,-90,10\nZK1,50,95,11\n";
  const DrillholeDatabase db(dir.path());
  std::vector<DatabaseFault> faults;
  const Workbook w = db.hole("ZK1", &faults);
  EXPECT_EQ(column(w, sheet_named(w, "测斜"), 2), (std::vector<std::string>{"90", "（空）"}));
  EXPECT_EQ(hole_fields(w).back(), "倾角=60");
}

TEST(DatabaseBuilder, AHoleGoesUnderItsHoleSheetsIdElseItsFileNameAndOnceOnly) {
  WorkbookDraft draft("孔.xls");
  draft.set_row(1, 2, {CellValue::number(1), CellValue::number(0), CellValue::number(30)});
  draft.set_row(2, 2, {CellValue::text("Q4"), CellValue::number(30)});
  EXPECT_EQ(workbook_hole_id(draft.build(), "项目/ZK0101.xls"), "ZK0101");
  for (const char* label : {"工程号", "孔号", "钻孔编号"}) {
    draft.set_hole_row(1, label, CellValue::text("ZK7"));
    EXPECT_EQ(workbook_hole_id(draft.build(), "项目/ZK0101.xls"), "ZK7") << label;
  }
  DatabaseBuilder builder;
  builder.add(draft.build(), "ZK7");
  try {
    builder.add(draft.build(), "ZK7");
    ADD_FAILURE() << "a hole id twice";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "钻孔工作簿 孔.xls 与 孔.xls 的工程号都是“ZK7”，数据库中每个钻孔只能有一个");
  }
  // the id is no label of the collar table: it is the table's key
  const std::vector<Sheet> tables = std::move(builder).finish();
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(tables[0].name(), "定位表");
  EXPECT_EQ(tables[0].cell(1, 1).as_text(), "工程号");
  EXPECT_EQ(tables[0].cell(2, 1).as_text(), "ZK7");
  for (const Sheet::Entry& e : tables[0].row(1))
    if (e.column > 1) EXPECT_NE(tables[0].value_of(e).as_text(), "工程号");
}

// Every heading right of the samples' fixed columns is a grade the chart draws: one the samples
// table would read as another column cannot be written, and says why; sheets 1 and 2 draw no
// such column, and the table goes without it.
TEST(DatabaseBuilder, AGradeTheTableWouldReadAsAnotherColumnIsRefused) {
  const struct {
    int sheet;
    const char* second;  // the heading of column K, beside a grade "Au" in J (sheets 1 and 2: in H and G)
    const char* refusal;  // empty: written without the column
  } cases[] = {
      {3, "Au", "K列：标题“Au”在钻孔数据库中与J列（Au）是同一列，这一列无法写入，请换一个标题"},
      {3, "样号", "K列：标题“样号”在钻孔数据库中是样品表的“样品编号”列，这一列无法写入，请换一个标题"},
      {3, "HOLE_ID", "K列：标题“HOLE_ID”在钻孔数据库中是工程号列，这一列无法写入，请换一个标题"},
      {3, "Ag", ""},
      {2, "自", ""},
      {1, "至", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    WorkbookDraft draft("孔.xls");
    draft.set_row(1, 2, {CellValue::number(1), CellValue::number(0), CellValue::number(30)});
    draft.set_row(2, 2, {CellValue::text("Q4"), CellValue::number(30)});
    draft.set_row(3, 1, {{}, CellValue::text("样品编号"), CellValue::text("自"), CellValue::text("至")});
    draft.set_row(3, 2, {{}, CellValue::text("H1"), CellValue::number(0), CellValue::number(1)});
    const int column = c.sheet == 3 ? 11 : c.sheet == 2 ? 7 : 8;
    draft.set(c.sheet, 1, column - 1, CellValue::text("Au"));
    draft.set(c.sheet, 1, column, CellValue::text(c.second));
    draft.set(c.sheet, 2, column - 1, CellValue::number(0.5));
    draft.set(c.sheet, 2, column, CellValue::number(0.7));
    DatabaseBuilder builder;
    if (*c.refusal) {
      try {
        builder.add(draft.build(), "ZK1");
        ADD_FAILURE() << c.refusal;
      } catch (const Error& e) {
        EXPECT_TRUE(std::string(e.what()).ends_with(c.refusal)) << e.what();
      }
      continue;
    }
    builder.add(draft.build(), "ZK1");
    const std::vector<Sheet> tables = std::move(builder).finish();
    const Sheet& table = tables[static_cast<std::size_t>(c.sheet)];  // after the collar: runs, layers, samples
    const auto entries = table.entries();
    const auto column_k = std::count_if(entries.begin(), entries.end(),
                                        [&](const Sheet::Entry& e) { return table.value_of(e) == CellValue::number(0.7); });
    EXPECT_EQ(column_k, c.sheet == 3 ? 1 : 0);
  }
}

TEST(DrillholeDatabase, RefusesWhatIsNoDatabase) {
  TempDir dir;
  std::ofstream(dir.path() / "回次表.csv") << "工程号,自,至\nZK1,0,1\n";
  const std::pair<fs::path, std::string> cases[] = {
      {dir.path(), "钻孔数据库 " + path_utf8(dir.path()) + " 中没有定位表"},
      {dir.path() / "无此文件夹", "无法打开钻孔数据库 " + path_utf8(dir.path() / "无此文件夹") + "：文件不存在"},
  };
  for (const auto& [path, message] : cases) {
    try {
      DrillholeDatabase db(path);
      ADD_FAILURE() << message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(load_database_hole(mining_export(), ""), Error);  // two holes: which one?
  EXPECT_THROW(load_database_hole(mining_export(), "DH99"), Error);
  EXPECT_EQ(load_database_hole(mining_export(), "DH02").name(), path_utf8(mining_export()) + "（钻孔 DH02）");
}

// A run whose 至 is its 自 is taken as it stands, for the check to say so (至应大于自): its
// footage is 0 and its recovery left empty, never divided by nothing; the runs around it get
// theirs.
TEST(DrillholeDatabase, ARunThatEndsWhereItStartsIsTakenWithoutARecovery) {
  TempDir dir;
  std::ofstream(dir.path() / utf8_path("定位表.csv")) << "工程号,X,Y,H,终孔孔深\nZK1,1,2,3,4\n";
  std::ofstream(dir.path() / utf8_path("回次表.csv")) << "工程号,自,至,岩矿芯长\nZK1,0,2,1.8\nZK1,2,2,0.5\nZK1,2,4,2\n";
  const Workbook w = DrillholeDatabase(dir.path()).hole("ZK1");
  EXPECT_EQ(column(w, 1, 4), (std::vector<std::string>{"2", "0", "2"}));
  EXPECT_EQ(column(w, 1, 6), (std::vector<std::string>{"90", "（空）", "100"}));
}

// A hole's rows go by 自, then 至; a row with no figure in either (empty, or a note) stays
// after the row before it, at the top when it is the first: the workbook keeps what the
// geologist wrote there.
TEST(DrillholeDatabase, RowsGoInDepthOrderAndOneWithoutADepthStaysAfterTheRowBeforeIt) {
  const auto n = [](double v) { return CellValue::number(v); };
  const CellValue none, note = CellValue::text("见备注");
  const struct {
    const char* name;
    std::vector<std::pair<CellValue, CellValue>> rows;
    std::vector<std::size_t> order;
  } cases[] = {
      {"by 自", {{n(10), n(20)}, {n(0), n(10)}}, {1, 0}},
      {"by 至 under one 自", {{n(0), n(5)}, {n(0), n(2)}}, {1, 0}},
      {"only 至", {{n(10), n(20)}, {none, n(5)}}, {1, 0}},
      {"two alike keep their order", {{n(3), n(4)}, {n(0), n(1)}, {n(3), n(4)}}, {1, 0, 2}},
      {"no depth, after the row before it", {{n(10), n(20)}, {none, none}, {n(0), n(10)}}, {2, 0, 1}},
      {"a note for a depth", {{n(10), n(20)}, {note, note}, {n(20), n(30)}, {n(0), n(10)}}, {3, 0, 1, 2}},
      {"no depth in the first row", {{none, none}, {n(5), n(6)}, {n(0), n(1)}}, {0, 2, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(depth_order(c.rows), c.order) << c.name;
}

}  // namespace
}  // namespace zelmar::testing
