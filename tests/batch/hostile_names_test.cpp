// Names from data that would lead a batch out of its folder, or into a folder Windows takes for
// another: each is refused before anything is written, and the folder, its parent, a sibling
// folder and a file elsewhere are byte for byte as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/batch/batch_run.h"
#include "core/commands.h"
#include "core/workbook/read_workbook.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

/// What every hole reads: no marker.
CommandInputs no_marker() {
  CommandInputs in;
  in.marker = "/nonexistent/excel.bz";
  return in;
}

/// A hole's folder as a batch leaves it.
void make_hole_folder(const fs::path& out, const std::string& name) {
  BatchJob job;
  job.names = {name};
  job.workbooks = {utf8_path(data("sample-hole.xls"))};
  job.load = [](std::size_t) { return read_workbook(utf8_path(data("sample-hole.xls"))); };
  job.out = out;
  job.inputs = no_marker();
  ASSERT_EQ(run_batch(job).holes.at(0).status, HoleStatus::Made);
}

/// What differs between two snapshots, by path: the entries added, gone or changed.
std::string changes(const TempDir::Snapshot& before, const TempDir::Snapshot& after) {
  std::string out;
  for (const auto& [path, bytes] : before) {
    const auto it = std::find_if(after.begin(), after.end(), [&](const auto& e) { return e.first == path; });
    if (it == after.end()) out += "gone: " + path + "\n";
    else if (it->second != bytes) out += "changed: " + path + "\n";
  }
  for (const auto& [path, bytes] : after)
    if (std::none_of(before.begin(), before.end(), [&](const auto& e) { return e.first == path; }))
      out += "added: " + path + "\n";
  return out;
}

/// root/area: the parent of --out, itself holding a hole's files (as a folder taken over would);
/// area/out, --out, with the folder of an earlier hole; area/sibling, another hole's folder; a
/// note beside them and a file elsewhere.
class HostileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    make_hole_folder(area().parent_path(), "area");
    make_hole_folder(area(), "sibling");
    make_hole_folder(out(), "旧孔");
    std::ofstream(area() / utf8_path("说明.txt")) << "不是我们的文件";
    std::ofstream(dir.path() / utf8_path("别处.txt")) << "别处的文件";
  }
  fs::path area() const { return dir.path() / "area"; }
  fs::path out() const { return area() / "out"; }
  /// Everything under the root but what a batch may write: its summary and the good hole's folder.
  TempDir::Snapshot surroundings() const {
    TempDir::Snapshot s = TempDir::tree_of(dir.path());
    std::erase_if(s, [](const auto& e) { return e.first == "area/out/汇总.csv" || e.first.starts_with("area/out/ZK7"); });
    return s;
  }
  TempDir dir;
};

TEST_F(HostileNames, ANameThatIsNoPlainFolderNameIsRefusedAndNothingAroundTheFolderChanges) {
  const std::string sibling = path_utf8(dir.path() / "area" / "sibling");
  const struct {
    const char* what;
    std::vector<std::string> names;  // the hostile holes of one batch, beside the good ZK7
    const char* says;                // what each refused hole's message holds
    bool as_file = true;             // also as a workbook's name, where the disk takes it
  } cases[] = {
      {"the folder above", {".."}, "“..” 指上一级文件夹"},
      {"the folder itself", {"."}, "“.” 指文件夹本身"},
      {"three dots (...xls)", {"..."}, "以“.”结尾"},
#ifdef _WIN32
      {"an absolute path", {sibling}, "含有“:”：Windows 用它标明盘符", false},
#else
      {"an absolute path", {sibling}, "含有“/”：Linux 和 Windows 都用它分隔文件夹", false},
#endif
      {"a path up and over", {"../sibling"}, "含有“/”", false},
      {"Windows' path up and over", {"..\\sibling"}, "含有“\\”", false},
      {"a drive", {"C:sibling"}, "含有“:”", false},
      {"a device", {"CON"}, "“CON” 是 Windows 的设备名"},
      {"a device with an extension", {"con.txt"}, "的设备名 CON"},
      {"a superscript device", {"COM\u00B9"}, "是 Windows 的设备名"},
      {"a printer port", {"LPT9"}, "是 Windows 的设备名"},
      {"NUL", {"ZK\0" "1"s}, "含有空字符 U+0000", false},
      {"a control character", {"ZK\x01" "1"}, "含有控制字符 U+0001"},
      {"a line break", {"ZK1\n"}, "含有控制字符 U+000A"},
      {"a trailing dot", {"ZK1."}, "以“.”结尾"},
      {"a trailing space", {"ZK1 "}, "以空格结尾"},
      {"256 bytes", {std::string(256, 'k')}, "长 256 字节", false},
      {"case twins", {"ZK1", "zk1"}, "只差大小写：在 Windows 和 macOS 上是同一个文件夹"},
      {"NFC and NFD twins", {"孔\u00E9", "孔e\u0301"}, "只差字符的组合写法"},
  };
  for (const auto& c : cases)
    for (const bool as_files : {false, true}) {
#ifdef _WIN32
      if (as_files) continue;  // Windows would not hold such a workbook
#endif
      if (as_files && !c.as_file) continue;
      SCOPED_TRACE(std::string(c.what) + (as_files ? ", a workbook's name" : ", a hole's id"));
      const TempDir::Snapshot before = surroundings();
      BatchJob job;
      job.out = out();
      job.inputs = no_marker();
      std::vector<std::string> names = c.names;
      names.push_back("ZK7");
      TempDir in;
      for (const std::string& name : names) {
        if (as_files) {
          job.workbooks.push_back(in.path() / utf8_path(name + ".xls"));
          fs::copy_file(utf8_path(data("header-only.xls")), job.workbooks.back());
        } else {
          job.workbooks.push_back(utf8_path(data("header-only.xls")));
          job.names.push_back(name);
        }
      }
      if (!as_files) job.load = [](std::size_t) { return read_workbook(utf8_path(data("header-only.xls"))); };
      const BatchReport report = run_batch(job);
      ASSERT_EQ(report.holes.size(), names.size());
      for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const HoleResult& hole = report.holes[i];
        EXPECT_EQ(hole.name, names[i]);  // a hole's identity is its id as it is
        EXPECT_EQ(hole.status, HoleStatus::Failed);
        EXPECT_NE(hole.message.find(c.says), std::string::npos) << hole.message;
        EXPECT_NE(hole.message.find(as_files ? "工作簿文件名" : "工程号"), std::string::npos) << hole.message;
      }
      EXPECT_EQ(report.holes.back().status, HoleStatus::Made) << report.holes.back().message;
      EXPECT_EQ(files_in(out() / "ZK7").size(), 13u);  // the twelve and the leaders
      EXPECT_EQ(changes(before, surroundings()), "");
      fs::remove_all(out() / "ZK7");
    }
}

// A link standing where a hole's folder goes is not followed into the folder it leads to.
TEST_F(HostileNames, ALinkInThePlaceOfAHolesFolderIsRefusedAndNotFollowed) {
  std::error_code ec;
  fs::create_directory_symlink("../sibling", out() / "ZK1", ec);
  if (ec) GTEST_SKIP() << "this system cannot make a symbolic link (wine makes no reparse point)";
  const TempDir::Snapshot before = surroundings();
  BatchJob job;
  job.out = out();
  job.inputs = no_marker();
  job.names = {"ZK1", "ZK7"};
  job.workbooks = {utf8_path(data("header-only.xls")), utf8_path(data("header-only.xls"))};
  job.load = [](std::size_t) { return read_workbook(utf8_path(data("header-only.xls"))); };
  const BatchReport report = run_batch(job);
  ASSERT_EQ(report.holes.size(), 2u);
  EXPECT_EQ(report.holes[0].status, HoleStatus::Failed);
  EXPECT_NE(report.holes[0].message.find("ZK1：这是一个符号链接"), std::string::npos) << report.holes[0].message;
  EXPECT_EQ(report.holes[1].status, HoleStatus::Made) << report.holes[1].message;
  EXPECT_EQ(changes(before, surroundings()), "");
}

}  // namespace
}  // namespace zelmar::testing
