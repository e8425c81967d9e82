// zelmar-cli lint: what it goes by (the manifest, the frame, neither), its findings and exit
// statuses, and the folders it cannot read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "core/run/folder_manifest.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

using testing::cli;
using testing::CliRun;
using testing::TempDir;

const std::string kTail = "\",3,3,0,0,1,0,0,0,1,0,0\r\n";

/// A point file of texts at (x, y), one a line from line 3.
std::string points(const std::vector<std::tuple<double, double, std::string>>& texts) {
  std::string utf8 = "WMAP9022\r\n10000\r\n";
  for (const auto& [x, y, text] : texts) {
    char at[48];
    std::snprintf(at, sizeof at, "%g,%g,1,0,\"", x, y);
    utf8 += at + text + kTail;
  }
  return utf8_to_gbk(utf8);
}

class Lint : public ::testing::Test {
 protected:
  CliRun lint() { return cli({"lint", path_utf8(dir.path())}); }
  std::string folder() const { return path_utf8(dir.path()); }
  TempDir dir;
};

TEST_F(Lint, WithoutManifestOrFrameOnlyOverlapsAreLookedFor) {
  // "102.85" from x 11.5 runs past column 2's right rule: not looked for without the columns
  dir.write("回次点.wat", points({{11.5, -61, "102.85"}, {11.5, -80, "12.50"}}));
  CliRun r = lint();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "没有 .zelmar-folder，也没有带底线和栏线的图框文件：只检查文字重叠\n文件夹 " + folder() + "：未发现问题\n");
  EXPECT_EQ(r.err, "");

  dir.write("回次点.wat", points({{11.5, -61, "102.85"}, {11.5, -62, "12.50"}}));
  r = lint();
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "没有 .zelmar-folder，也没有带底线和栏线的图框文件：只检查文字重叠\n"
                   "文件        行  内容   孔深(m)  问题\n"
                   "回次点.wat  4   12.50  —        与回次点.wat 第3行“102.85”重叠\n"
                   "文件夹 " + folder() + "：共发现 1 处问题（文字重叠 1 处）\n");
}

TEST_F(Lint, TakesTheScaleAndColumnsFromTheManifest) {
  FolderManifest manifest;
  manifest.scale = "1:500";
  dir.write(".zelmar-folder", encode_manifest(manifest));
  dir.write("回次点.wat", points({{11.5, -61, "102.85"}}));
  const CliRun r = lint();
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "按 .zelmar-folder：比例尺 1:500，32 栏，没有图框底线（不查底线）\n"
                   "文件        行  内容    孔深(m)  问题\n"
                   "回次点.wat  3   102.85  约 30.5  越过第2栏的右边线 0.50 mm\n"
                   "文件夹 " + folder() + "：共发现 1 处问题（越出本栏 1 处）\n");

  // a manifest that is no record of ours is said, and the frame files are gone by instead
  dir.write(".zelmar-folder", "{");
  const CliRun damaged = lint();
  EXPECT_EQ(damaged.status, 0);
  EXPECT_TRUE(damaged.err.starts_with("提示：.zelmar-folder 不是本程序的记录（")) << damaged.err;
  EXPECT_TRUE(damaged.out.starts_with("没有 .zelmar-folder，也没有")) << damaged.out;
}

// A golden folder of today (no manifest): the frame gives the columns, the scale and the bottom
// rule; its runs at 0 m stand in the heading, its runs of one depth on each other.
TEST(LintGolden, FindsTheEdgeCellsRecordsByTheirLines) {
  const std::string dir = path_utf8(testing::expected_dir("golden/edge-cells"));
  const CliRun r = cli({"lint", dir});
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_TRUE(r.out.starts_with("按 图框文件：比例尺 1:200，32 栏\n")) << r.out;
  for (const char* row : {"回次点.wat  15  3       约 0.0   伸进表头 3.00 mm\n",
                          "回次点.wat  21  4       约 12.3  与回次点.wat 第3行“1”重叠\n",
                          "回次点.wat  3   1       约 12.5  被回次线.wal 第18行的线穿过\n",
                          "分层点.wat  11  100.00  约 12.3  越过第10栏的右边线 0.20 mm\n"})
    EXPECT_NE(r.out.find(row), std::string::npos) << row;
  EXPECT_TRUE(r.out.ends_with("文件夹 " + dir + "：共发现 29 处问题（文字重叠 10 处、伸进表头 2 处、越出本栏 6 处、被线穿过 11 处）\n"))
      << r.out;
}

TEST_F(Lint, AFolderItCannotReadFailsWithExitOne) {
  CliRun r = cli({"lint", path_utf8(dir / "none")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "文件夹 " + path_utf8(dir / "none") + " 不存在\n");

  r = lint();  // nothing of a chart in it
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "文件夹 " + folder() + " 中没有柱状图的交换文件\n");

  dir.write("回次点.wat", "WMAP9022\r\n10000\r\n1,x\r\n");
  r = lint();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("无法读取：回次点.wat 第3行")) << r.err;
  EXPECT_TRUE(r.err.ends_with("有 1 个文件无法读取，没有检查\n")) << r.err;
}

}  // namespace
}  // namespace zelmar
