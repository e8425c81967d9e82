/*
 * Runs the command line several times on one output folder and checks whether the last run
 * appends, redraws or refuses. The fixture makes workbooks and small CSV databases in a temporary
 * folder and hands their paths to cli(); the results are then read back from the disk. What
 * decides is the identity of the hole and the depth scale, so the cases vary file names, spellings
 * of paths, ids and scales. Further tests repeat a batch, and let two runs work on the folder at
 * the same time. Block counts tell the outcomes apart: appending raises them, redrawing gives one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/appended_files.h"
#include "core/exchange/output_interface.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using testing::cli;
using testing::CliRun;
using testing::TempDir;

/// A geologist's day on one output folder: each step is a command line, and after the last the
/// folder must hold one chart (or say why it refused).
class FolderSequence : public ::testing::Test {
 public:
  TempDir dir;
  // Kept as UTF-8 text because it is passed as an argument. It is built from `dir`, so it must be
  // declared after it.
  std::string out = path_utf8(dir / "out");

  /// The workbook `data` copied to dir/<where>/ZK1.xls: one hole, wherever its copy lies.
  std::string hole(const std::string& data, const std::string& where, const std::string& name = "ZK1.xls") {
    fs::create_directories(dir / where);
    // The file's name is what tells one workbook's hole from another's: copies called ZK1.xls in
    // different folders are one hole, and a copy called ZK2.xls is a second one.
    const fs::path to = dir / where / name;
    // Steps and last step often ask for the same copy, so an existing one is overwritten instead
    // of making copy_file throw.
    fs::copy_file(testing::data(data), to, fs::copy_options::overwrite_existing);
    return path_utf8(to);
  }
  // Gives a marker path in the temporary folder where these tests create no file, so no command is
  // held back.
  CliRun all(const std::string& workbook, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"all", "--workbook", workbook, "--out", out, "--marker", path_utf8(dir / "excel.bz")};
    args.insert(args.end(), more.begin(), more.end());
    return cli(args);
  }
  /// A drillhole database of these holes at dir/<where>/<name>, a folder of two tables: each
  /// hole 10 m of one run.
  std::string database(const std::string& where, std::vector<std::string> holes = {"ZK1", "ZK2"},
                       const std::string& name = "project") {
    const fs::path db = dir / where / name;
    fs::create_directories(db);
    // Both tables start with their header line and get one row per hole. ZK1, for example, has an
    // end depth of 10 in the first and a run from 0 to 10 in the second, so the two agree.
    std::string collar = "工程号,X,Y,H,终孔孔深\n", runs = "工程号,自,至\n";
    for (const std::string& id : holes) {
      collar += id + ",0,0,0,10\n";
      runs += id + ",0,10\n";
    }
    // Opened anew on each call, so asking for the same database twice gives the same files and not
    // doubled rows.
    std::ofstream(db / utf8_path("定位表.csv"), std::ios::binary) << collar;
    std::ofstream(db / utf8_path("回次表.csv"), std::ios::binary) << runs;
    return path_utf8(db);
  }
  /// `all` of a database's hole (its only one without `hole`).
  CliRun all_of(const std::string& database, const std::string& hole = "ZK1", std::vector<std::string> more = {}) {
    std::vector<std::string> args{"all", "--database", database, "--out", out, "--marker", path_utf8(dir / "excel.bz")};
    // An empty `hole` leaves the option out, and the program has to find the hole by itself; the
    // case that does so has a database of one hole.
    if (!hole.empty()) args.insert(args.end(), {"--hole", hole});
    args.insert(args.end(), more.begin(), more.end());
    return cli(args);
  }
  // Counts in the file on disk and not from the messages. A missing file gives 0, the same as a
  // file without blocks.
  int blocks(const std::string& name) {
    const auto files = testing::files_in(dir / "out");
    const auto it = files.find(name);
    return it == files.end() ? 0 : exchange_block_count(it->second, name.ends_with(".wal") ? Layout::Line : Layout::Point);
  }
  // The names are Chinese, and utf8_path() keeps them from being read in the system's code page on
  // Windows.
  bool has(const std::string& name) { return fs::exists(dir / "out" / utf8_path(name)); }
};

TEST_F(FolderSequence, EachDayEndsWithOneChartOrARefusalThatChangesNothing) {
  const std::string refusal = "请用 --out 另选文件夹，或加 --replace-appended 把该文件夹改为本孔的柱状图";
  const std::string appended = "回次点.wat 原有 1 块，追加后共 2 块";
  // `run_blocks` shows which way the last run went: 2 when it appended to the first run's block, 1
  // when it redrew the file or was refused. `not_said` guards the other side: a redrawing run must
  // not speak of blocks already there, and a refused one must not report a finished file.
  const struct Case {
    const char* name;
    std::function<void(FolderSequence&)> steps;  // every step but the last
    std::function<CliRun(FolderSequence&)> last;
    int status;
    std::string said;           // in the last step's output or error
    const char* not_said;       // nor this, when not null
    int run_blocks;             // 回次点.wat's blocks afterwards
    bool lithology;             // 岩性花纹.wal afterwards
  } cases[] = {
      {"run twice", [](FolderSequence& t) { t.all(t.hole("sample-hole.xls", "a")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "a")); }, 0,
       "回次点.wat 原有 1 块，追加后共 2 块；导入后图中会重叠，如需重新生成请加 --replace-appended", nullptr, 2, false},
      {"run twice, the second replacing", [](FolderSequence& t) { t.all(t.hole("sample-hole.xls", "a")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "a"), {"--replace-appended"}); }, 0,
       "回次点文件生成完毕", "原有", 1, false},
      {"another workbook is refused", [](FolderSequence& t) { t.all(t.hole("hole-sheet/hole-sheet.xls", "a")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "b", "ZK2.xls")); }, 1,
       "请用 --out 另选文件夹，或加 --replace-appended 把该文件夹改为本孔的柱状图", "生成完毕", 1, true},
      {"another workbook made the folder's", [](FolderSequence& t) { t.all(t.hole("hole-sheet/hole-sheet.xls", "a")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "b", "ZK2.xls"), {"--replace-appended"}); }, 0,
       "已删除上次留下的 岩性花纹.wal", "原有", 1, false},
      {"the lithology column gone from the hole", [](FolderSequence& t) { t.all(t.hole("hole-sheet/hole-sheet.xls", "a")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "moved")); }, 0,
       "已删除上次留下的 岩性花纹.wal：本工作簿没有岩性列", nullptr, 2, false},
      {"the hole structure sheet gone from the hole", [](FolderSequence& t) { t.all(t.hole("hole-sheet/hole-sheet.xls", "a")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "moved")); }, 0,
       "已删除上次留下的 钻孔结构.wal：本工作簿没有钻孔结构工作表", nullptr, 2, false},
      {"another scale is refused", [](FolderSequence& t) { t.all(t.hole("sample-hole.xls", "a")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "a"), {"--depth-scale", "1:500"}); }, 1,
       "按深度比例尺 1:200 绘制，本次为 1:500", "生成完毕", 1, false},
      {"another scale redraws the folder", [](FolderSequence& t) { t.all(t.hole("sample-hole.xls", "a")); },
       [](FolderSequence& t) {
         // The first run names no scale and is recorded as 1:200, as the refusal in the case above
         // shows. Blocks of two scales cannot share a file, so with --replace-appended the old
         // block is dropped and the count is 1, not 2.
         return t.all(t.hole("sample-hole.xls", "a"), {"--depth-scale", "1:500", "--replace-appended"});
       },
       0, "回次点文件生成完毕", "原有", 1, false},
      // the hole of a database is the database's own name and the hole's id, however its path is spelled
      {"a database named with a trailing separator, then without", [](FolderSequence& t) { t.all_of(t.database("a") + "/"); },
       [](FolderSequence& t) { return t.all_of(t.database("a")); }, 0, appended, nullptr, 2, false},
      {"a database named through . and ..",
       [](FolderSequence& t) {
         // The last step goes through a/x/.., and some systems resolve such a path only if the
         // folder x exists.
         fs::create_directories(t.dir / "a" / "x");
         t.all_of(t.database("a") + "/./");
       },
       [](FolderSequence& t) { return t.all_of(path_utf8(t.dir / "a" / "x" / ".." / "project")); }, 0, appended, nullptr, 2, false},
      {"a database copied under its name", [](FolderSequence& t) { t.all_of(t.database("a")); },
       [](FolderSequence& t) { return t.all_of(t.database("b")); }, 0, appended, nullptr, 2, false},
      {"a database's only hole, named or not", [](FolderSequence& t) { t.all_of(t.database("one", {"ZK7"}), ""); },
       [](FolderSequence& t) { return t.all_of(t.database("one", {"ZK7"}), "ZK7"); }, 0, appended, nullptr, 2, false},
      {"another hole of the database is refused", [](FolderSequence& t) { t.all_of(t.database("a")); },
       [](FolderSequence& t) { return t.all_of(t.database("a"), "ZK2"); }, 1, "（钻孔 ZK1） 的柱状图，不是 ", "生成完毕", 1, false},
      {"a database of another name is refused", [](FolderSequence& t) { t.all_of(t.database("a")); },
       [](FolderSequence& t) { return t.all_of(t.database("a", {"ZK1"}, "project2")); }, 1, refusal, "生成完毕", 1, false},
      {"a workbook of the database's name is refused",
       [](FolderSequence& t) { t.all_of(t.database("c", {"ZK1"}, "ZK1.xls")); },
       [](FolderSequence& t) { return t.all(t.hole("sample-hole.xls", "d")); }, 1, refusal, "生成完毕", 1, false},
  };
  for (const Case& c : cases) {
    // Just the output folder is emptied; workbooks and databases of earlier cases stay and are
    // overwritten when a case asks for them.
    fs::remove_all(dir / "out");
    c.steps(*this);
    // Taken between the steps and the last run, so a refusal is measured against the chart already
    // in the folder.
    const auto before = TempDir::snapshot_of(dir / "out");
    const CliRun r = c.last(*this);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << c.name << "\n" << r.out << r.err;
    if (c.not_said) EXPECT_EQ((r.out + r.err).find(c.not_said), std::string::npos) << c.name << "\n" << r.out << r.err;
    EXPECT_EQ(blocks("回次点.wat"), c.run_blocks) << c.name;
    EXPECT_EQ(has("岩性花纹.wal"), c.lithology) << c.name;
    // A refusal has to come before anything is written or removed; the block count alone would
    // miss a change to another file.
    if (c.status != 0) EXPECT_EQ(TempDir::snapshot_of(dir / "out"), before) << c.name;
  }
}

TEST_F(FolderSequence, BatchTwiceIntoOneFolderAppendsNothing) {
  const std::string a = hole("sample-hole.xls", "in", "ZK1.xls");
  hole("hole-sheet/hole-sheet.xls", "in", "ZK2.xls");
  // The second round finds the charts of the first. If it appended like `all` does, the files
  // would hold 2 blocks.
  for (int run = 0; run < 2; ++run) {
    const CliRun r = cli({"batch", path_utf8(dir / "in"), "--out", out, "--marker", path_utf8(dir / "excel.bz")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // Batch gives each workbook a folder of its own, named after the file without its extension.
  // Files of other kinds in it, the manifest for one, have no blocks to count and are passed over.
  for (const char* hole : {"ZK1", "ZK2"})
    for (const auto& [name, bytes] : testing::files_in(dir / "out" / hole))
      if (name.ends_with(".wat") || name.ends_with(".wal"))
        EXPECT_EQ(exchange_block_count(bytes, name.ends_with(".wal") ? Layout::Line : Layout::Point), 1) << hole << " " << name;
}

/// Two runs at once on one folder: each counts the blocks under the folder's lock, so their
/// notices follow one another.
TEST_F(FolderSequence, TwoRunsAtOnceCountTheBlocksEachFound) {
  const std::string wb = hole("sample-hole.xls", "a");
  // Puts the first block into 责任表.wat, so the two runs at once should find 1 and 2 blocks and
  // leave 3.
  ASSERT_EQ(all(wb).status, 0);
  // Each thread writes its own result, and both are read after the joins, so they need no lock
  // here.
  CliRun first, second;
  auto signoff = [&] {
    return cli({"signoff", "--workbook", wb, "--out", out});
  };
  std::thread one([&] { first = signoff(); });
  std::thread two([&] { second = signoff(); });
  one.join();
  two.join();
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  const std::string once = "责任表.wat 原有 1 块，追加后共 2 块", twice = "责任表.wat 原有 2 块，追加后共 3 块";
  // Which thread gets the folder first is not fixed. The one that reports 1 to 2 is taken as the
  // earlier, and the other must then report 2 to 3; two runs that had counted at the same moment
  // would both say 1 to 2.
  const bool first_was_first = first.out.find(once) != std::string::npos;
  EXPECT_NE((first_was_first ? second : first).out.find(twice), std::string::npos) << first.out << second.out;
  // The messages could be right and a block still be lost when one run writes over the other, so
  // the file itself is counted too.
  EXPECT_EQ(blocks("责任表.wat"), 3);
}

}  // namespace
}  // namespace zelmar
