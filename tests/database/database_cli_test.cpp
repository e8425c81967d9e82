// The drillhole database on the command line: every workbook written as a database and made
// again from it gives the folder `all` gives on the workbook; holes, check and the chart
// commands read a hole of a database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/path_text.h"
#include "support/wine.h"
#include "core/base/gbk.h"
#include "core/base/json_text.h"
#include "core/exchange/output_folder.h"
#include "core/run/folder_manifest.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;

const std::string kNoMarker = "/nonexistent/excel.bz";

bool is_workbook(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".xls" || ext == ".xlsx" || ext == ".ods" || ext == ".fods" || ext == ".et";
}

/// Every workbook of tests/data (its subfolders too) and of examples, by path.
std::vector<fs::path> all_workbooks() {
  std::vector<fs::path> found;
  for (const fs::path& root : {fs::path(ZELMAR_TEST_DATA), fs::path(ZELMAR_TEST_DATA) / ".." / ".." / "examples"})
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && is_workbook(entry.path())) found.push_back(fs::weakly_canonical(entry.path()));
  std::sort(found.begin(), found.end());
  return found;
}

/// The CSV tables of a folder saved again in GBK, without the byte-order mark, as software of
/// a Chinese Windows saves them.
void save_as_gbk(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string text = file_bytes(entry.path());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << utf8_to_gbk(text);
  }
}

enum class Form { Csv, GbkCsv, Xlsx };

class DatabaseRoundTrip : public ::testing::TestWithParam<Form> {};

TEST_P(DatabaseRoundTrip, EveryWorkbookMadeFromItsDatabaseGivesTheFilesOfAll) {
  if (under_wine())
    GTEST_SKIP() << "some hundred reader processes, one after another: wine, with the other tests beside it, "
                    "now and then fails to start one (error 1359); the golden folders' round trip stands for it";
  TempDir dir;
  int compared = 0;
  for (const fs::path& workbook : all_workbooks()) {
    SCOPED_TRACE(path_utf8(workbook));
    const std::string name = std::to_string(compared) + "-" + path_utf8(workbook.stem());
    const fs::path direct = dir.path() / "all" / name;
    const CliRun all = cli({"all", "--workbook", path_utf8(workbook), "--out", path_utf8(direct), "--marker", kNoMarker});
    if (all.status != 0) continue;  // a workbook `all` refuses has no chart to compare

    const fs::path db = dir.path() / "db" / name;
    const fs::path book = dir.path() / "db" / (name + ".xlsx");
    fs::create_directories(book.parent_path());
    const CliRun written = GetParam() == Form::Xlsx ? cli({"database", "--xlsx", path_utf8(book), path_utf8(workbook)})
                                                    : cli({"database", "--out", path_utf8(db), path_utf8(workbook)});
    ASSERT_EQ(written.status, 0) << written.err;
    if (written.err.find("各行不按深度排列") != std::string::npos) {
      // rows out of depth order come back sorted: only the fixture of odd cells has them
      EXPECT_EQ(workbook.stem().string().substr(0, 10), "edge-cells") << written.err;
      continue;
    }
    if (GetParam() == Form::GbkCsv) save_as_gbk(db);
    const fs::path out = dir.path() / "batch" / name;
    const CliRun batch = cli({"batch", "--database", path_utf8(GetParam() == Form::Xlsx ? book : db), "--out",
                              path_utf8(out), "--marker", kNoMarker});
    // a hole whose check finds errors is written all the same, and the batch says so
    const bool errors = cli({"check", "--workbook", path_utf8(workbook)}).status == 4;
    ASSERT_EQ(batch.status, errors ? 4 : 0) << batch.out << batch.err;
    std::vector<fs::path> holes;
    for (const auto& entry : fs::directory_iterator(out))
      if (entry.is_directory()) holes.push_back(entry.path());
    ASSERT_EQ(holes.size(), 1u);
    const auto expected = files_in(direct), made = files_in(holes[0]);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(made.size(), expected.size());
    for (const auto& [file, bytes] : expected) {
      ASSERT_TRUE(made.count(file)) << file;
      EXPECT_TRUE(same_file(made.at(file), bytes)) << file;
    }
    ++compared;
  }
  EXPECT_GE(compared, 25);  // the fixtures `all` draws, the sample hole and the examples among them
}

std::string form_name(const ::testing::TestParamInfo<Form>& info) {
  return info.param == Form::Csv ? "Csv" : info.param == Form::GbkCsv ? "GbkCsv" : "Xlsx";
}

INSTANTIATE_TEST_SUITE_P(Forms, DatabaseRoundTrip, ::testing::Values(Form::Csv, Form::GbkCsv, Form::Xlsx), form_name);

/// The golden folders, written by the first complete release, come back from the databases of
/// their workbooks (the fixture of odd cells aside: its rows are out of depth order).
TEST(DatabaseRoundTrip, TheGoldenFoldersComeBackFromTheirWorkbooksDatabases) {
  // every text at its depth, as that release placed them
  const std::vector<std::string> release_depth = {"--depth", "500", "--texts-at-depth"};
  const std::vector<std::string> typed = {"--title", "青石岭矿区东矿段ZK1201钻孔综合柱状图", "--depth", "352.6",
                                          "--start-date", "2012年3月23日", "--end-date", "2012年4月5日", "--x",
                                          "3712458.20", "--y", "38512643.75", "--h", "1286.40", "--texts-at-depth"};
  const std::tuple<const char*, const char*, const std::vector<std::string>*> cases[] = {
      {"sample-hole", "sample-hole.xls", &release_depth},   {"sample-hole.xlwt", "sample-hole.xlwt.xls", &release_depth},
      {"sample-hole-options", "sample-hole.xls", &typed},   {"header-only", "header-only.xls", &release_depth},
      {"header-only.xlwt", "header-only.xlwt.xls", &release_depth}, {"defects", "check/defects.xls", &release_depth},
      {"warnings-only", "check/warnings-only.xls", &release_depth},
  };
  TempDir dir;
  for (const auto& [golden, workbook, options] : cases) {
    SCOPED_TRACE(golden);
    const fs::path db = dir.path() / golden / "db", out = dir.path() / golden / "out";
    ASSERT_EQ(cli({"database", "--out", path_utf8(db), data(workbook)}).status, 0);
    std::vector<std::string> args = {"batch", "--database", path_utf8(db), "--out", path_utf8(out), "--marker", kNoMarker};
    args.insert(args.end(), options->begin(), options->end());
    const CliRun r = cli(args);
    ASSERT_EQ(r.status, std::string_view(golden) == "defects" ? 4 : 0) << r.out << r.err;  // written with its errors
    const auto expected = expected_files(std::string("golden/") + golden);
    const auto made = files_in(out / fs::path(data(workbook)).stem());
    ASSERT_EQ(made.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
      ASSERT_TRUE(made.count(name)) << name;
      EXPECT_TRUE(same_file(made.at(name), bytes)) << name;
    }
  }
}

fs::path mining_export() { return data("database/mining-export"); }

TEST(DatabaseCli, TheExampleProjectAsTablesAndAsOneWorkbookHoldsTheSampleHole) {
  TempDir dir;
  const fs::path examples = fs::path(ZELMAR_TEST_DATA) / ".." / ".." / "examples";
  ASSERT_EQ(cli({"all", "--workbook", path_utf8(examples / "sample-hole.xls"), "--out", path_utf8(dir.path() / "all"),
                 "--marker", kNoMarker}).status, 0);
  for (const char* project : {"project", "project.xlsx"}) {
    const fs::path out = dir.path() / project;
    const CliRun r = cli({"batch", "--database", path_utf8(examples / project), "--out", path_utf8(out), "--marker", kNoMarker});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("3 个钻孔：3 个已生成"), std::string::npos) << r.out;
    EXPECT_EQ(files_in(out / "ZK1202"), files_in(dir.path() / "all")) << project;
  }
}

TEST(DatabaseCli, HolesListsEachHoleWithItsDepthAndRows) {
  const CliRun r = cli({"holes", "--database", path_utf8(mining_export())});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "工程号\t终孔孔深\t回次\t分层\t样品\nDH01\t60\t4\t2\t2\nDH02\t40\t2\t1\t1\n共 2 个钻孔\n");
  // cells lists the workbook made of a hole: its first run, numbered, its footage computed
  const CliRun cells = cli({"cells", "--database", path_utf8(mining_export()), "--hole", "DH01", "--sheet", "1"});
  EXPECT_EQ(cells.status, 0) << cells.err;
  EXPECT_NE(cells.out.find("1\t回次\tA2\t数字\t1\n1\t回次\tB2\t数字\t0\n1\t回次\tC2\t数字\t3\n1\t回次\tD2\t数字\t3\n"),
            std::string::npos)
      << cells.out;
}

TEST(DatabaseCli, AChartCommandDrawsTheHoleOfTheDatabaseAndTheFolderNamesIt) {
  TempDir dir;
  const std::string db = path_utf8(mining_export());
  const CliRun many = cli({"runs", "--database", db, "--out", path_utf8(dir.path())});
  EXPECT_EQ(many.status, 1);
  EXPECT_NE(many.err.find("--hole"), std::string::npos) << many.err;
  EXPECT_TRUE(files_in(dir.path()).empty());

  const CliRun r = cli({"all", "--database", db, "--hole", "DH01", "--out", path_utf8(dir.path()), "--marker", kNoMarker});
  ASSERT_EQ(r.status, 0) << r.err;
  // By hand, at 1:200 (5 mm a metre): the runs sorted by depth and numbered, each at its 至, its
  // footage and recovery computed (4.2 of 4.5 m is 93.33 %); the samples sorted, S001 first at
  // 14 m with its five grades in the table's order.
  const auto file = [&](const char* name) { return rows_of(file_bytes(dir.path() / utf8_path(name))); };
  const std::vector<std::string> runs = file("回次点.wat");
  ASSERT_EQ(runs.size(), 26u);
  EXPECT_EQ(runs[2], "2.7,-15,1,0,\"1\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(runs[10], "20.9,-37.5,1,0,\"7.50\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(runs[13], "51.5,-37.5,1,0,\"93.33\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(runs[20], "2.7,-300,1,0,\"4\",3,3,0,0,1,0,0,0,1,0,0");
  const std::vector<std::string> grades = file("分析结果.wat");
  ASSERT_EQ(grades.size(), 12u);
  EXPECT_EQ(grades[2], "381.2,-70,1,0,\"0.8\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(grades[11], "421.2,-77.5,1,0,\"0.11\",3,3,0,0,1,0,0,0,1,0,0");
  const ManifestRead manifest = decode_manifest(file_bytes(dir.path() / std::string(kManifestFileName)));
  ASSERT_EQ(manifest.state, ManifestRead::State::Read) << manifest.fault;
  EXPECT_EQ(manifest.manifest.hole, HoleSource::database(mining_export(), "DH01"));

  // another hole of the same database is another hole
  const CliRun other = cli({"all", "--database", db, "--hole", "DH02", "--out", path_utf8(dir.path()), "--marker", kNoMarker});
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.err.find("钻孔 DH01"), std::string::npos) << other.err;
  const CliRun missing = cli({"all", "--database", db, "--hole", "DH99", "--out", path_utf8(dir.path() / "x")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("DH99"), std::string::npos) << missing.err;
}

TEST(DatabaseCli, CheckFindsEveryHolesProblemsAndTheTablesFaults) {
  const std::string faults = data("database/faults");
  const CliRun r = cli({"check", "--database", faults});
  EXPECT_EQ(r.status, 4);
  for (const std::string line :
       {"错误  定位表.csv 第4行：钻孔“ZK1”在定位表中出现两次（第2行和第4行）\n",
        "错误  ZK9：定位表中没有这个孔（回次表.csv 第5行用到它）\n",
        "错误  回次表.csv 第3行，“至”列：21 超过了钻孔“ZK1”的终孔孔深 20（定位表.csv 第2行，“终孔孔深”列）\n",
        "错误  样品表.csv 第1行：没有工程号列"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  // the hole twice in the collar is not checked as a workbook: its fault stands for it
  EXPECT_EQ(r.out.find("（钻孔 ZK1）"), std::string::npos) << r.out;
  const CliRun clean = cli({"check", "--database", path_utf8(mining_export())});
  EXPECT_NE(clean.out.find("数据库各表未发现问题"), std::string::npos) << clean.out;
  const CliRun json = cli({"check", "--database", faults, "--hole", "ZK2", "--format", "json"});
  EXPECT_EQ(json.status, 4);
  EXPECT_EQ(json.out.rfind("{\n\"holes\": [\n{\n  \"workbook\": " + json_string(faults + "（钻孔 ZK2）"), 0), 0u) << json.out;
  EXPECT_NE(json.out.find("\n  {\"place\": \"ZK9\", \"message\": \"定位表中没有这个孔（回次表.csv 第5行用到它）\"}"),
            std::string::npos)
      << json.out;
  EXPECT_TRUE(json.out.ends_with("\n]\n}\n")) << json.out;
}

// A survey value the rules refuse: the commands refuse the hole and write nothing, the check
// lists it with the table's faults, the list of holes still lists the hole.
TEST(DatabaseCli, ASurveyValueTheRulesRefuseIsNamedAtItsLine) {
  TempDir dir;
  const fs::path db = dir.path() / "db";
  fs::copy(data("database/mining-export"), db);
  std::ofstream(db / "survey.csv", std::ios::binary) << "HOLE_ID,DEPTH,AZI,DIP\nDH01,0,135,-90\nDH01,30,136,-120\n";
  const std::string line = "survey.csv 第3行，“DIP”列：倾角 -120 的大小超过 90 度";
  const fs::path out = dir.path() / "out";
  const CliRun all = cli({"all", "--database", path_utf8(db), "--hole", "DH01", "--out", path_utf8(out)});
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(all.err, line + "\n");
  EXPECT_FALSE(fs::exists(out / "回次线.wal"));
  const CliRun check = cli({"check", "--database", path_utf8(db)});
  EXPECT_EQ(check.status, 4);
  EXPECT_NE(check.out.find("错误  " + line + "\n"), std::string::npos) << check.out;
  const CliRun holes = cli({"holes", "--database", path_utf8(db)});
  EXPECT_EQ(holes.status, 0);
  EXPECT_NE(holes.out.find("DH01\t60"), std::string::npos) << holes.out;
}

TEST(DatabaseCli, BatchMakesTheChosenHolesAndRefusesOneTheCollarLacks) {
  TempDir dir;
  const std::string db = path_utf8(mining_export());
  const CliRun r = cli({"batch", "--database", db, "--holes", "DH02", "--out", path_utf8(dir.path() / "b"), "--marker", kNoMarker});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_directory(dir.path() / "b" / "DH02"));
  EXPECT_FALSE(fs::exists(dir.path() / "b" / "DH01"));
  EXPECT_TRUE(fs::exists(dir.path() / "b" / utf8_path("汇总.csv")));
  const CliRun bad = cli({"batch", "--database", db, "--holes", "DH01,ZK9", "--out", path_utf8(dir.path() / "c")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("没有钻孔“ZK9”"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(dir.path() / "c"));
  EXPECT_EQ(cli({"batch", path_utf8(dir.path()), "--database", db, "--out", path_utf8(dir.path() / "d")}).status, 2);
}

// A table file given as the workbook is its folder's database, the hole chosen by --hole as
// with --database; --hole without a database is a mistake of the command line.
TEST(DatabaseCli, ATableFileAsTheWorkbookStandsForItsFoldersDatabase) {
  TempDir dir;
  const fs::path project = fs::path(ZELMAR_TEST_DATA) / ".." / ".." / "examples" / "project";
  const std::string table = path_utf8(project / utf8_path("回次表.csv"));
  for (const auto& [option, path] : {std::pair{"--workbook", table}, std::pair{"--database", path_utf8(project)}}) {
    const fs::path out = dir.path() / option;
    const CliRun r = cli({"all", option, path, "--hole", "ZK1202", "--out", path_utf8(out), "--marker", kNoMarker});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  EXPECT_EQ(files_in(dir.path() / "--workbook"), files_in(dir.path() / "--database"));
  const CliRun many = cli({"runs", "--workbook", table, "--out", path_utf8(dir.path() / "x")});
  EXPECT_EQ(many.status, 1);
  EXPECT_NE(many.err.find("中有 3 个钻孔，请用 --hole 指定其中一个"), std::string::npos) << many.err;
  const CliRun cells = cli({"cells", "--workbook", table, "--hole", "ZK1201", "--sheet", "1"});
  EXPECT_EQ(cells.status, 0) << cells.err;
  EXPECT_NE(cells.out.find("1\t回次\tB2\t数字\t0\n"), std::string::npos) << cells.out;
  EXPECT_EQ(cli({"check", "--workbook", table, "--hole", "ZK1201"}).status, 0);
  const CliRun stray = cli({"all", "--workbook", data("sample-hole.xls"), "--hole", "ZK1", "--out", path_utf8(dir.path() / "y")});
  EXPECT_EQ(stray.status, 2);
  EXPECT_NE(stray.err.find("选项 --hole：只用于钻孔数据库：请同时给出 --database，或以数据库中的一个 CSV 数据表（.csv 或 .txt）作 --workbook"),
            std::string::npos)
      << stray.err;
  EXPECT_FALSE(fs::exists(dir.path() / "y"));
}

// --separator says the separator of every table file, over what each file's lines suggest; it
// is one of , ; | and tab on every command that reads a database.
TEST(DatabaseCli, SeparatorSaysWhatSeparatesTheTablesFields) {
  TempDir dir;
  const fs::path db = dir.path() / "db";
  fs::create_directory(db);
  std::ofstream(db / utf8_path("定位表.csv"), std::ios::binary) << "工程号;X;Y;H;终孔孔深\nZK1;1;2;3;10.5\n";
  std::ofstream(db / utf8_path("回次表.csv"), std::ios::binary) << "工程号;自;至;描述\nZK1;0;4.5;灰色,坚硬\nZK1;4.5;10.5;红色,松散\n";
  const std::string path = path_utf8(db);
  const CliRun sniffed = cli({"holes", "--database", path});
  EXPECT_EQ(sniffed.status, 0) << sniffed.err;
  EXPECT_EQ(sniffed.out, "工程号\t终孔孔深\t回次\t分层\t样品\nZK1\t10.5\t2\t0\t0\n共 1 个钻孔\n");
  EXPECT_EQ(cli({"holes", "--database", path, "--separator", ";"}).out, sniffed.out);
  const CliRun commas = cli({"holes", "--database", path, "--separator", ","});
  EXPECT_EQ(commas.status, 1);
  EXPECT_NE(commas.err.find("定位表.csv 第1行：没有工程号列"), std::string::npos) << commas.err;

  const std::vector<std::vector<std::string>> commands = {
      {"holes", "--database", path},
      {"batch", "--database", path, "--out", path_utf8(dir.path() / "b")},
      {"check", "--database", path},
      {"cells", "--database", path},
      {"runs", "--database", path, "--out", path_utf8(dir.path() / "r")},
      {"all", "--workbook", path_utf8(db / utf8_path("回次表.csv")), "--out", path_utf8(dir.path() / "a")},
  };
  for (std::vector<std::string> args : commands) {
    SCOPED_TRACE(args.front());
    args.insert(args.end(), {"--separator", ":"});
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("选项 --separator：分隔符应为 “,”“;”“|”或“\\t”（制表符），不能是“:”"), std::string::npos) << r.err;
    args.back() = "\\t";
    EXPECT_NE(cli(args).status, 2);  // a tab, written out, is a separator
  }
  const CliRun workbook = cli({"runs", "--workbook", data("sample-hole.xls"), "--separator", ";", "--out", path_utf8(dir.path() / "w")});
  EXPECT_EQ(workbook.status, 2);
  EXPECT_NE(workbook.err.find("选项 --separator：只用于钻孔数据库的 CSV 数据表"), std::string::npos) << workbook.err;
}

TEST(DatabaseCli, WritingRefusesAWorkbookItCannotHoldAndWritesNothing) {
  TempDir dir;
  const CliRun twice = cli({"database", "--out", path_utf8(dir.path() / "db"), data("sample-hole.xls"), data("sample-hole.ods")});
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.err.find("sample-hole"), std::string::npos) << twice.err;
  EXPECT_FALSE(fs::exists(dir.path() / "db"));
  EXPECT_EQ(cli({"database", data("sample-hole.xls")}).status, 2);
}

}  // namespace
}  // namespace zelmar::testing
