// What the commands say about a fault in a database table: the table's file (or, in a database
// workbook, its sheet), the line as a text editor counts it and the column's heading; a hole the
// collar lacks, or has twice, refused once; a table that is no regular file refused at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/workbook/csv/csv_reader.h"
#include "core/workbook/xlsx/xlsx_writer.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;

const std::string kNoMarker = "/nonexistent/excel.bz";

/// A small project: one hole, two runs, one layer; each case changes one table.
std::map<std::string, std::string> base_tables() {
  return {
      {"定位表", "工程号,X,Y,H,终孔孔深\nZK1,1,2,3,30\n"},
      {"回次表", "工程号,自,至,岩矿芯长\nZK1,0,10,9\nZK1,10,30,19\n"},
      {"岩性表", "工程号,自,至,地层层位及代号\nZK1,0,30,Q4\n"},
  };
}

struct MessageCase {
  const char* what;
  const char* table;  // the table the case gives...
  std::string text;   // ...this text
  std::vector<std::string> command;
  int status;
  std::string csv;    // a line of what the command says, for the tables as CSV files
  std::string sheet;  // the same for the tables as the sheets of one workbook; empty: no such case there
  bool once = false;  // said once only
};

/// The database of the case as a folder of CSV files and as one workbook, its sheets the same tables.
struct Databases {
  fs::path folder, workbook;
};

Databases write_databases(const TempDir& dir, const MessageCase& c) {
  std::map<std::string, std::string> tables = base_tables();
  tables[c.table] = c.text;
  Databases out{dir.path() / "tables", dir.path() / "project.xlsx"};
  fs::create_directories(out.folder);
  std::vector<Sheet> sheets;
  for (const auto& [name, text] : tables) {
    std::ofstream(out.folder / utf8_path(name + ".csv"), std::ios::binary) << text;
    if (!c.sheet.empty()) sheets.push_back(read_csv_sheet(text, name, name + ".csv"));
  }
  if (!c.sheet.empty()) std::ofstream(out.workbook, std::ios::binary) << xlsx_bytes(sheets);
  return out;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(DatabaseMessages, AFaultNamesTheTablesFileLineAndHeading) {
  const std::vector<std::string> all = {"all", "--hole", "ZK1", "--marker", kNoMarker};
  const std::vector<std::string> check = {"check"};
  const std::vector<std::string> json = {"check", "--format", "json"};
  const std::vector<std::string> holes = {"holes"};
  const std::vector<std::string> batch = {"batch", "--marker", kNoMarker};
  const MessageCase cases[] = {
      {"a bad number", "回次表", "工程号,自,至,岩矿芯长\nZK1,0,10,9\nZK1,10,abc,19\n", all, 1,
       "回次表.csv 第3行，“至”列：文本 \"abc\" 不是数字，无法确定深度", "工作表“回次表” 第3行，“至”列：文本 \"abc\" 不是数字"},
      {"a missing value, under the table's own heading", "回次表", "工程号,FROM,TO,岩矿芯长\nZK1,0,10,9\nZK1,10,,19\n", json, 4,
       "{\"table\": \"回次表.csv\", \"line\": 3, \"heading\": \"TO\", \"content\": \"（空）\", \"severity\": \"error\"",
       "{\"table\": \"工作表“回次表”\", \"line\": 3, \"heading\": \"TO\", \"content\": \"（空）\", \"severity\": \"error\""},
      {"a value the table has no column for, computed", "回次表", "工程号,自,至,岩矿芯长\nZK1,0,10,11\nZK1,10,30,19\n", check, 4,
       "\n回次表.csv  2   算出的“采取率”                110     错误  采取率应在 0 到 100 之间\n",
       "\n工作表“回次表”  2   算出的“采取率”                110     错误  采取率应在 0 到 100 之间\n"},
      {"an encoding refusal", "岩性表", "工程号,自,至,地层层位及代号\nZK1,0,30,Q4\xFF\n", holes, 1,
       "岩性表.csv 第2行：第12个字节 0xFF 不是 UTF-8 或 GBK 文字", ""},
      {"a heading twice", "回次表", "工程号,自,至,岩矿芯长,至\nZK1,0,10,9,10\nZK1,10,30,19,30\n", check, 4,
       "错误  回次表.csv 第1行：“至”列出现两次（第3列和第5列）\n", "错误  工作表“回次表” 第1行：“至”列出现两次（C列和E列）\n"},
      {"a heading twice by two of its names", "回次表", "工程号,自,至,TO,岩矿芯长\nZK1,0,10,10,9\n", holes, 1,
       "回次表.csv 第1行：“至”列出现两次（第3列“至”和第4列“TO”）\n", "工作表“回次表” 第1行：“至”列出现两次（C列“至”和D列“TO”）\n"},
      {"a hole the collar lacks, in check", "回次表", "工程号,自,至\nZK1,0,10\nZK1,10,30\nZK9,0,1\nZK9,1,2\nZK9,2,3\n", check, 4,
       "错误  ZK9：定位表中没有这个孔（回次表.csv 第4行等 3 行用到它）\n", "错误  ZK9：定位表中没有这个孔（工作表“回次表” 第4行等 3 行用到它）\n",
       true},
      {"a hole the collar lacks, in holes", "岩性表", "工程号,自,至,地层层位及代号\nZK1,0,30,Q4\nZK9,0,3,Q4\n", holes, 1,
       "ZK9：定位表中没有这个孔（岩性表.csv 第3行用到它）\n", "ZK9：定位表中没有这个孔（工作表“岩性表” 第3行用到它）\n", true},
      {"a hole the collar lacks, in a batch of all holes", "岩性表", "工程号,自,至,地层层位及代号\nZK1,0,30,Q4\nZK9,0,3,Q4\n",
       batch, 1, "  ZK9：定位表中没有这个孔（岩性表.csv 第3行用到它）\n", "  ZK9：定位表中没有这个孔（工作表“岩性表” 第3行用到它）\n"},
      {"a second collar row", "定位表", "工程号,X,Y,H,终孔孔深\nZK1,1,2,3,30\nZK2,1,2,3,5\nZK1,1,2,3,31\n", batch, 1,
       "  定位表.csv 第4行：钻孔“ZK1”在定位表中出现两次（第2行和第4行）\n",
       "  工作表“定位表” 第4行：钻孔“ZK1”在定位表中出现两次（第2行和第4行）\n"},
      // the record of line 3 runs on to line 4, where its 至 stands; a sheet's cell holds its break
      {"a quoted line break before the fault", "回次表",
       "工程号,备注,自,至,岩矿芯长\nZK1,,0,10,9\nZK1,\"换径\n处\",10,abc,19\n", all, 1, "回次表.csv 第4行，“至”列：文本 \"abc\"",
       "工作表“回次表” 第3行，“至”列：文本 \"abc\""},
      // (the sheet made of the same text keeps each record in the row of its first line: row 4)
      {"a quoted line break on a line above", "回次表",
       "工程号,备注,自,至,岩矿芯长\nZK1,\"换径\n处\",0,10,9\nZK1,,10,abc,19\n", all, 1, "回次表.csv 第4行，“至”列：文本 \"abc\"",
       "工作表“回次表” 第4行，“至”列：文本 \"abc\""},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Databases db = write_databases(dir, c);
    for (const bool sheets : {false, true}) {
      if (sheets && c.sheet.empty()) continue;
      SCOPED_TRACE(sheets ? "sheets of a workbook" : "CSV files");
      std::vector<std::string> args = c.command;
      args.insert(args.begin() + 1, {"--database", path_utf8(sheets ? db.workbook : db.folder)});
      if (args[0] == "all" || args[0] == "batch") args.insert(args.end(), {"--out", path_utf8(dir.path() / "out")});
      const CliRun r = cli(args);
      const std::string said = r.out + r.err;
      const std::string& expected = sheets ? c.sheet : c.csv;
      EXPECT_EQ(r.status, c.status) << said;
      EXPECT_NE(said.find(expected), std::string::npos) << expected << "\n" << said;
      if (c.once) EXPECT_EQ(count_of(said, "定位表中没有这个孔"), 1u) << said;
      EXPECT_EQ(said.find("个工作表"), std::string::npos) << said;  // no sheet of the workbook the hole was made into
    }
  }
}

#ifndef _WIN32  // a FIFO, a link to a device
TEST(DatabaseMessages, ATableThatIsNoRegularFileIsRefusedNotPassedOver) {
  const struct {
    const char* what;
    void (*make)(const fs::path& table);
    const char* why;
  } cases[] = {
      {"a FIFO", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }, "这是管道（FIFO），不是普通文件"},
      {"a link to /dev/null", [](const fs::path& t) { fs::create_symlink("/dev/null", t); }, "这是设备，不是普通文件"},
      {"a folder", [](const fs::path& t) { fs::create_directory(t); }, "这是一个文件夹，不是数据表"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path db = dir.path() / "tables";
    fs::create_directories(db);
    for (const auto& [name, text] : base_tables()) std::ofstream(db / utf8_path(name + ".csv"), std::ios::binary) << text;
    const fs::path table = db / utf8_path("样品表.csv");
    c.make(table);
    const std::string message = "无法打开数据表 " + path_utf8(table) + "：" + c.why + "\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"holes", "--database", path_utf8(db)},
          {"batch", "--database", path_utf8(db), "--out", path_utf8(dir.path() / "out"), "--marker", kNoMarker}}) {
      const CliRun r = cli(args);
      EXPECT_EQ(r.status, 1) << args[0];
      EXPECT_EQ(r.err, message) << args[0];
      EXPECT_FALSE(fs::exists(dir.path() / "out")) << args[0];
    }
  }
}
#endif

}  // namespace
}  // namespace zelmar::testing
