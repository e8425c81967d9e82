#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "core/workbook/read_workbook.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;

/// The workbooks a project folder is made of, in turn.
const char* const kFixtures[] = {"sample-hole.xls",   "sample-hole.xlwt.xls", "edge-cells.xls",
                                 "edge-cells.xlwt.xls", "header-only.xls",      "hole-sheet/hole-sheet.xls",
                                 "check/warnings-only.xls", "check/defects.xls"};

/// The text with every run of blanks made one blank: the table's lines without their padding.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

std::string hole_name(int n) { return (n < 10 ? "ZK0" : "ZK") + std::to_string(n); }

class BatchCli : public ::testing::Test {
 protected:
  fs::path in() const { return dir / "项目"; }
  fs::path out() const { return dir / "成果"; }
  /// ZK01 … ZKnn from the fixtures in turn; hole `broken` is a text file with an .xls name.
  void make_project(int holes, int broken) {
    fs::create_directories(in());
    for (int n = 1; n <= holes; ++n)
      fs::copy_file(data(n == broken ? "not-a-workbook.xls" : kFixtures[(n - 1) % std::size(kFixtures)]),
                    in() / (hole_name(n) + ".xls"));
    std::ofstream(in() / utf8_path("说明.txt")) << "不是工作簿";
  }
  CliRun batch(std::vector<std::string> extra) {
    std::vector<std::string> args = {"batch", path_utf8(in()), "--out", path_utf8(out()), "--marker", "/nonexistent/excel.bz"};
    args.insert(args.end(), extra.begin(), extra.end());
    return cli(args);
  }
  TempDir dir;
};

TEST_F(BatchCli, FortyHolesGiveWhatAllGivesHoleByHoleAndNameTheBrokenOne) {
  make_project(40, 17);
  const CliRun r = batch({"--jobs", "4"});
  EXPECT_EQ(r.status, 1) << r.err;
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(out()))
    if (entry.is_directory()) folders.insert(path_utf8(entry.path().filename()));
  ASSERT_EQ(folders.size(), 39u);
  EXPECT_FALSE(folders.count("ZK17"));
  for (int n = 1; n <= 40; ++n) {
    if (n == 17) continue;
    const std::string name = hole_name(n);
    const fs::path one = dir / "逐个" / name;
    const CliRun all = cli({"all", "--workbook", path_utf8(in() / (name + ".xls")), "--out", path_utf8(one), "--marker",
                            "/nonexistent/excel.bz"});
    ASSERT_EQ(all.status, 0) << name << all.err;
    const auto expected = files_in(one);
    const auto actual = files_in(out() / name);
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (const auto& [file, bytes] : expected) EXPECT_TRUE(same_file(actual.at(file), bytes)) << name << " " << file;
  }
  std::string why;  // what reading the broken workbook says
  try {
    read_workbook(in() / "ZK17.xls");
  } catch (const Error& e) {
    why = e.what();
  }
  ASSERT_EQ(why.rfind("无法打开钻孔工作簿 " + path_utf8(in() / "ZK17.xls"), 0), 0u) << why;
  EXPECT_NE(squeezed(r.out).find("\nZK17 — — — — — 失败 " + squeezed(why) + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("40 个钻孔：39 个已生成，1 个失败\n"), std::string::npos) << r.out;
  const std::string csv = file_bytes(out() / utf8_path("汇总.csv"));
  const std::string no_columns =
      "岩性花纹文件、岩矿芯描述文件、分析结果文件、标志面夹角文件、标本文件、钻孔结构文件、简易水文文件、富水性封孔文件、"
      "备注文件未生成：工作簿没有所需的列";
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF钻孔,终孔孔深,回次,分层,样品,检查,状态,说明\r\nZK01,352.6,118,14,55,无,已生成," + no_columns + "\r\n", 0), 0u)
      << csv;
  const bool quoted = why.find_first_of(",\"") != std::string::npos;
  EXPECT_NE(csv.find("\r\nZK17,—,—,—,—,—,失败," + (quoted ? "\"" + why + "\"" : why) + "\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nZK06,352.6,118,14,55,无,已生成,\r\n"), std::string::npos) << csv;  // the full hole
  EXPECT_NE(csv.find("\r\nZK08,8,3,2,2,3 个错误、1 个警告,已生成," + no_columns + "\r\n"), std::string::npos) << csv;
}

// Each hole's picture is drawn from the files about to be put in place, which are still in
// their temporary files then.
TEST_F(BatchCli, PngDrawsEachHoleBesideItsFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "the Windows command line is built without Qt and draws no PNG";
#endif
  make_project(2, 0);
  const CliRun r = batch({"--png"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* hole : {"ZK01", "ZK02"}) {
    const fs::path png = out() / hole / (std::string(hole) + ".png");
    std::ifstream in(png, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n") << path_utf8(png);
    EXPECT_TRUE(fs::exists(out() / hole / utf8_path("回次点.wat")));
  }
}

TEST_F(BatchCli, CheckKeepsBackTheHolesWithErrors) {
  make_project(8, 0);
  const CliRun r = batch({"--check", "--jobs", "2"});
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_FALSE(fs::exists(out() / "ZK08"));  // check/defects.xls
  EXPECT_TRUE(fs::exists(out() / "ZK07" / utf8_path("图框.wat")));
  EXPECT_NE(squeezed(r.out).find("\nZK08 — 3 2 2 3 个错误、1 个警告 数据有错误 钻孔数据有错误，未生成任何文件\n"),
            std::string::npos)
      << r.out;
}

TEST_F(BatchCli, OptionsOfAllApplyToEveryHoleOverItsHoleSheet) {
  make_project(6, 0);
  const CliRun r = batch({"--title", "统一标题", "--depth", "123.5"});
  ASSERT_EQ(r.status, 4) << r.err;  // the holes of edge-cells.xls are written with their check's errors
  for (const char* hole : {"ZK01", "ZK06"}) {
    EXPECT_TRUE(same_file(file_bytes(out() / hole / utf8_path("图框.wal")), expected_file("frame-123.5", "图框.wal"))) << hole;
    EXPECT_NE(file_bytes(out() / hole / utf8_path("图框.wat")).find(utf8_to_gbk("\"统一标题\"")), std::string::npos) << hole;
  }
}

TEST_F(BatchCli, WorkbooksOfOneNameAndPathsThatAreNoWorkbookFailAlone) {
  make_project(1, 0);
  fs::create_directories(dir / "别处");
  fs::copy_file(data("header-only.xls"), dir / "别处" / "ZK01.xls");
  const CliRun r = cli({"batch", path_utf8(in()), path_utf8(dir / "别处" / "ZK01.xls"),
                        path_utf8(dir / "没有.xls"), "--out", path_utf8(out())});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("与 " + path_utf8(in() / "ZK01.xls") + " 同名，输出文件夹 " + path_utf8(out() / "ZK01") + " 已归它使用"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("无法打开钻孔工作簿 " + path_utf8(dir / "没有.xls") + "：文件不存在"), std::string::npos) << r.out;
  EXPECT_EQ(files_in(out() / "ZK01").size(), 13u);  // the twelve files and the leaders
  EXPECT_EQ(cli({"batch", path_utf8(dir / "空"), "--out", path_utf8(out())}).status, 1);
  EXPECT_EQ(cli({"batch", "--out", path_utf8(out())}).status, 2);
}

TEST_F(BatchCli, TheExitSaysWhetherEveryHoleWasWrittenAndCleanOrWhichWasRefused) {
  fs::create_directories(in());
  fs::copy_file(data("sample-hole.xls"), in() / "ZK01.xls");
  fs::copy_file(data("check/defects.xls"), in() / "ZK02.xls");
  // written, but with the check's errors: 4, and the summary says which hole
  CliRun r = batch({});
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_EQ(files_in(out() / "ZK01").size(), 13u);
  EXPECT_EQ(files_in(out() / "ZK02").size(), 13u);
  EXPECT_NE(squeezed(r.out).find("\nZK02 8 3 2 2 3 个错误、1 个警告 已生成"), std::string::npos) << r.out;
  // a hole refused: 1, the others written as before
  fs::copy_file(data("sample-hole.xls"), in() / "...xls");
  TempDir::Snapshot around = TempDir::tree_of(dir.path());
  r = batch({});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("钻孔 .. 的工作簿文件名不能用作文件夹名：“..” 指上一级文件夹"), std::string::npos) << r.out;
  EXPECT_EQ(files_in(out() / "ZK02").size(), 13u);
  TempDir::Snapshot after = TempDir::tree_of(dir.path());
  for (TempDir::Snapshot* s : {&around, &after}) std::erase_if(*s, [](const auto& e) { return e.first == "成果/汇总.csv"; });
  EXPECT_TRUE(after == around);  // the folder that holds --out and the holes' folders are as they were
  // only the marker's hold: 3; with every hole clean: 0
  fs::remove(in() / "...xls");
  fs::remove(in() / "ZK02.xls");
  std::ofstream(dir / "excel.bz") << "";
  EXPECT_EQ(cli({"batch", path_utf8(in()), "--out", path_utf8(out()), "--marker", path_utf8(dir / "excel.bz")}).status, 3);
  EXPECT_EQ(batch({}).status, 0);
}

/// The mining export with hole DH02 renamed `id` in every table.
fs::path export_with(const fs::path& folder, const std::string& id) {
  fs::copy(utf8_path(data("database/mining-export")), folder);
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string text = file_bytes(entry.path());
    for (std::size_t at; (at = text.find("DH02")) != std::string::npos;) text.replace(at, 4, id);
    std::ofstream(entry.path(), std::ios::binary) << text;
  }
  return folder;
}

TEST_F(BatchCli, AHoleIdOfTheDatabaseThatIsNoFolderNameOrATwinOfAnotherIsRefused) {
  const fs::path db = export_with(dir / "库1", "../库1");
  const TempDir::Snapshot around = TempDir::tree_of(dir.path());
  CliRun r = cli({"batch", "--database", path_utf8(db), "--out", path_utf8(out())});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("钻孔 ../库1 的工程号不能用作文件夹名：含有“/”"), std::string::npos) << r.out;
  EXPECT_FALSE(files_in(out() / "DH01").empty());
  TempDir::Snapshot after = TempDir::tree_of(dir.path());
  std::erase_if(after, [](const auto& e) { return e.first.starts_with("成果"); });
  EXPECT_EQ(after, around);  // the database's folder, beside --out, is as it was

  r = cli({"batch", "--database", path_utf8(export_with(dir / "库2", "dh01")), "--out", path_utf8(dir / "成果2")});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("钻孔 DH01 与 dh01 的文件夹名（工程号）只差大小写"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("钻孔 dh01 与 DH01 的文件夹名（工程号）只差大小写"), std::string::npos) << r.out;
  EXPECT_EQ(TempDir::snapshot_of(dir / "成果2").size(), 1u);  // the summary alone
}

}  // namespace
}  // namespace zelmar::testing
