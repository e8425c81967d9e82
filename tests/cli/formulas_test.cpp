#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "core/base/path_text.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {

std::map<std::string, std::string> all_of(const std::string& workbook) {
  TempDir out;
  const CliRun r = cli({"all", "--workbook", data(workbook), "--marker", "/nonexistent/excel.bz", "--depth", "134.97",
                        "--out", path_utf8(out.path())});
  EXPECT_EQ(r.status, 0) << workbook << ": " << r.err;
  return files_in(out.path());
}

/// A hole whose derived columns are formulas gives the chart of the same hole with every result
/// typed in (formulas-values.xls, made from the stored results by another reader).
TEST(FormulaWorkbook, DrawsTheStoredResults) {
  const auto formulas = all_of("formulas.xls");
  ASSERT_EQ(formulas.size(), 13u);  // the twelve and the leaders
  EXPECT_EQ(formulas, all_of("formulas-values.xls"));
  // by hand: run 1 from 0 to 2.2 with 1.82 m of core: 进尺 =C2-B2, 采取率 =ROUND(E2/D2*100;1)
  EXPECT_EQ(rows_of(formulas.at("回次点.wat")).at(5), "32.5,-11,1,0,\"2.20\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(rows_of(formulas.at("回次点.wat")).at(7), "51.5,-11,1,0,\"82.70\",3,3,0,0,1,0,0,0,1,0,0");
  // 层厚度 of layer 2 =B3-B2 = 38 - 12; its stratum code ="J"&"3"
  EXPECT_EQ(rows_of(formulas.at("分层点.wat")).at(8), "71.2,-190,1,0,\"26.00\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(rows_of(formulas.at("分层点.wat")).at(11), "104,-190,1,0,\"J3\",3,3,0,0,1,0,0,0,1,0,0");
  // the first sample number ="H"&TEXT(1;"00")
  EXPECT_EQ(rows_of(formulas.at("样品点.wat")).at(2), "290,-145.65,1,0,\"H01\",2.5,2.5,0,0,1,0,0,0,1,0,0");
}

}  // namespace
}  // namespace zelmar::testing
