#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/lines_and_texts.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar::testing {
namespace {

std::vector<std::string> utf8_rows(const std::string& bytes) {
  std::string utf8;
  EXPECT_TRUE(gbk_to_utf8(bytes, utf8));
  return rows_of(utf8);
}

/// The hole of 60 m with every column of columns 14, 28, 30 and 31 (hydrology-hole.xls): `all`
/// draws them at each scale with ticks of their own, and no line of a column runs through its
/// words.
TEST(SheetColumnsCli, EveryColumnsLinesStandClearOfItsWordsAtEveryScale) {
  const std::string workbook = data("hydrology-hole/hydrology-hole.xls");
  const CliRun check = cli({"check", "--workbook", workbook});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  for (const char* scale : {"1:100", "1:200", "1:500"}) {
    SCOPED_TRACE(scale);
    TempDir out;
    const CliRun r = cli({"all", "--workbook", workbook, "--marker", "/nonexistent/excel.bz", "--out",
                          path_utf8(out.path()), "--depth-scale", scale});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto files = files_in(out.path());
    for (const char* name : {"标志面夹角", "标本", "简易水文", "富水性封孔"}) {
      const std::string wal = std::string(name) + ".wal", wat = std::string(name) + ".wat";
      ASSERT_TRUE(files.count(wal) && files.count(wat)) << name;
      EXPECT_EQ(line_across_text(utf8_rows(files.at(wal)), utf8_rows(files.at(wat))), "") << name;
    }
  }
}

}  // namespace
}  // namespace zelmar::testing
