#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/exchange/exchange_files.h"
#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {

/// The sample hole with every column found by its heading: a lithology and a description per
/// layer, ore body and analysis numbers and five grades (Mo, WO3, Cu, Pb, Zn) per sample.
class FullHole : public ::testing::TestWithParam<const char*> {
 protected:
  CliRun all(std::vector<std::string> more = {}) {
    // the golden folders were drawn at the final depth 500, which the workbook no longer gives
    std::vector<std::string> args = {"all", "--workbook", data(GetParam()), "--marker", "/nonexistent/excel.bz",
                                     "--out", path_utf8(out.path()), "--depth", "500"};
    args.insert(args.end(), more.begin(), more.end());
    return cli(args);
  }
  std::string file(const std::string& name) const { return files_in(out.path()).at(name); }
  std::vector<std::string> utf8_rows(const std::string& name) const {
    std::string utf8;
    EXPECT_TRUE(gbk_to_utf8(file(name), utf8));
    return rows_of(utf8);
  }
  /// True when the rows hold `block` as consecutive rows.
  bool holds(const std::vector<std::string>& rows, const std::vector<std::string>& block) const {
    return std::search(rows.begin(), rows.end(), block.begin(), block.end()) != rows.end();
  }
  TempDir out;
};

TEST_P(FullHole, TheTwelveFilesAreThoseOfTheSampleHole) {
  // with the frame's own grade headings and every text at its depth, as the sample hole is drawn
  const CliRun run = all({"--analyses", "Mo,Wo3", "--texts-at-depth"});
  ASSERT_EQ(run.status, 0) << run.err;
  // the workbook has no sheets of columns 14 and 28 to 32: their six commands are skipped
  std::string skipped;
  for (const char* caption : {"标志面夹角文件", "标本文件", "钻孔结构文件", "简易水文文件", "富水性封孔文件", "备注文件"}) {
    const std::string line = std::string(caption) + "未生成：钻孔工作簿 " + data(GetParam()) + "：没有可识别的工作表";
    const auto at = run.out.find(line);
    ASSERT_NE(at, std::string::npos) << caption;
    skipped += run.out.substr(at, run.out.find('\n', at) + 1 - at);
  }
  EXPECT_EQ(run.out,
            "线文件生成完毕\n回次点文件生成完毕\n分层点文件生成完毕\n样品点生成完毕\n岩性花纹文件生成完毕\n"
            "岩矿芯描述文件生成完毕\n分析结果文件生成完毕\n" + skipped + "图框生成完毕\n责任表生成完毕\n孔深及弯曲度表生成完毕\n");
  const auto golden = expected_files("golden/sample-hole");
  ASSERT_EQ(golden.size(), 12u);
  for (const auto& [name, bytes] : golden) EXPECT_TRUE(same_file(file(name), bytes)) << name;
  EXPECT_EQ(files_in(out.path()).size(), 15u);
}

TEST_P(FullHole, AllTakesTheFramesGradeHeadingsFromTheWorkbook) {
  ASSERT_EQ(all().status, 0);
  const std::string golden = expected_file("golden/sample-hole", "图框.wat");
  std::string expected = with_text(golden, 2 + 54, "WO3");
  for (const auto& [x, text] : {std::pair{"402.4896", "Cu"}, {"412.4896", "Pb"}, {"422.4896", "Zn"}})
    expected += utf8_to_gbk(std::string(x) + ",13.611,15,0,\"" + text + "\",3,3,0,0,1,0,0,0,1,0,0\r\n");
  EXPECT_TRUE(same_file(file("图框.wat"), expected));
  EXPECT_TRUE(same_file(file("图框.wal"), expected_file("golden/sample-hole", "图框.wal")));
}

TEST_P(FullHole, TheNewFilesHoldTheLayersAndSamples) {
  ASSERT_EQ(all().status, 0);
  // 砾岩 (layer 2, 54.78 to 62.3 m: y -273.9 to -311.5): circles of 0.8 on a 7 × 5 tile, one
  // cut by the layer's top, one by its bottom
  const auto lithology = utf8_rows("岩性花纹.wal");
  EXPECT_TRUE(holds(lithology, {"1,0,1,0.15,10,10,0,0,0", "2", "115.9634,-273.9", "115.65,-274.4428", "1,0.6268"}));
  EXPECT_TRUE(holds(lithology, {"1,0,1,0.15,10,10,0,0,0", "2", "112.55,-311.25", "112.4057,-311.5", "1,0.2887"}));
  for (std::size_t i = 2; i < lithology.size(); i += 5) {
    const double x = std::stod(lithology[i + 2]);
    ASSERT_TRUE(x >= 110 && x <= 145) << lithology[i + 2];
  }
  // 花岗岩 (layer 8, from 208.84 m): 70 characters on two lines of 41 and 29
  const auto descriptions = utf8_rows("岩矿芯描述.wat");
  EXPECT_TRUE(holds(descriptions, {
      "146,-1048.2,1,0,\"肉红色，中粗粒花岗结构，块状构造，主要矿物为钾长石、斜长石、石英及少量黑云母；裂隙\",3,3,0,0,1,0,0,0,1,0,0",
      "146,-1052.7,1,0,\"发育，裂隙面见辉钼矿薄膜及黄铁矿细脉，局部硅化、钾化蚀变较强。\",3,3,0,0,1,0,0,0,1,0,0"}));
  EXPECT_EQ(descriptions.size(), 2u + 16u);
  // the first sample, H1 at 87.1 m
  const auto analyses = utf8_rows("分析结果.wat");
  EXPECT_EQ(std::vector<std::string>(analyses.begin(), analyses.begin() + 9),
            (std::vector<std::string>{"WMAP9022", "10000",
                                      "281.5,-435.5,1,0,\"Ⅰ\",3,3,0,0,1,0,0,0,1,0,0",
                                      "311.2,-435.5,1,0,\"FX001\",3,3,0,0,1,0,0,0,1,0,0",
                                      "381.2,-435.5,1,0,\"0.142\",3,3,0,0,1,0,0,0,1,0,0",
                                      "391.2,-435.5,1,0,\"0.229\",3,3,0,0,1,0,0,0,1,0,0",
                                      "401.2,-435.5,1,0,\"0.017\",3,3,0,0,1,0,0,0,1,0,0",
                                      "411.2,-435.5,1,0,\"0.01\",3,3,0,0,1,0,0,0,1,0,0",
                                      "421.2,-435.5,1,0,\"0.006\",3,3,0,0,1,0,0,0,1,0,0"}));
  EXPECT_EQ(analyses.size(), 2u + 55u * 7u);
}

TEST_P(FullHole, TheNewFilesFollowTheDepthScale) {
  ASSERT_EQ(all({"--depth-scale", "1:500"}).status, 0);
  // the second layer's description 4 below its top at 54.78 m × 2
  EXPECT_TRUE(holds(utf8_rows("岩矿芯描述.wat"),
                    {"146,-113.56,1,0,\"紫红色，砾状结构，块状构造，砾石成分以石英岩、砂岩为主，钙泥质胶结，较坚硬。\",3,3,0,0,1,0,0,0,1,0,0"}));
  EXPECT_EQ(utf8_rows("分析结果.wat")[2], "281.5,-174.2,1,0,\"Ⅰ\",3,3,0,0,1,0,0,0,1,0,0");
  // the lithological column ends at the hole's bottom, 352.6 m × 2
  double lowest = 0;
  const auto lithology = utf8_rows("岩性花纹.wal");
  for (std::size_t i = 2; i < lithology.size(); i += 5)
    for (std::size_t k : {i + 2, i + 3}) lowest = std::min(lowest, std::stod(lithology[k].substr(lithology[k].find(',') + 1)));
  EXPECT_DOUBLE_EQ(lowest, -705.2);
}

/// examples/full-hole.xls is the full hole with the sheets and columns of columns 14 and 28 to
/// 32 and the survey sheets: the check finds nothing in it, and `all` writes their files beside
/// every file the full hole gives, each of those byte for byte as the full hole gives it.
TEST(FullHoleExample, TheSheetsOfTheLastColumnsAddTheirFilesAndChangeNoOther) {
  const auto all = [](const std::string& workbook, const TempDir& out) {
    const CliRun run = cli({"all", "--workbook", workbook, "--marker", "/nonexistent/excel.bz", "--out",
                            path_utf8(out.path()), "--depth", "500", "--analyses", "Mo,Wo3", "--check"});
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    return files_in(out.path());
  };
  TempDir plain_out, example_out;
  const auto plain = all(data("full-hole.xls"), plain_out);
  const auto example = all(data("../../examples/full-hole.xls"), example_out);
  ASSERT_EQ(plain.size(), 16u);  // the twelve, the three of the optional columns, the leaders
  for (const auto& [name, bytes] : plain) EXPECT_TRUE(same_file(example.at(name), bytes)) << name;
  for (const ExchangeFile& file : files::kSheetColumns) EXPECT_EQ(example.count(std::string(file.name)), 1u) << file.name;
  EXPECT_EQ(example.count("孔深孔斜数据.wat"), 1u);
  EXPECT_EQ(example.size(), plain.size() + files::kSheetColumns.size() + 1);
}

/// The sample hole with the survey sheets "孔深检查" (seven checks) and "测斜" (eleven surveys).
TEST(SurveyHole, AllWritesTheSurveyValuesBesideTheTwelveFiles) {
  TempDir out;
  const CliRun run = cli({"all", "--workbook", data("survey-hole.xls"), "--marker", "/nonexistent/excel.bz", "--out",
                          path_utf8(out.path()), "--depth", "500", "--texts-at-depth"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto files = files_in(out.path());
  for (const auto& [name, bytes] : expected_files("golden/sample-hole")) EXPECT_TRUE(same_file(files.at(name), bytes)) << name;
  ASSERT_EQ(files.size(), 13u);
  std::string utf8;
  ASSERT_TRUE(gbk_to_utf8(files.at("孔深孔斜数据.wat"), utf8));
  const auto rows = rows_of(utf8);
  const auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
  const std::string style = ",3,3,0,0,1,0,0,0,1,0,0";
  // y_E = -2500 (500 m); the first check and its error 50.03 − 49.99, the fourth's −0.01
  EXPECT_TRUE(has("36.75,-2542.5,1,0,\"50.03\"" + style));
  EXPECT_TRUE(has("37.5,-2562.5,1,0,\"0.04\"" + style));
  EXPECT_TRUE(has("81.75,-2562.5,1,0,\"-0.01\"" + style));
  // the tenth survey's depth, the last the grid holds; the eleventh (330) is not drawn
  EXPECT_TRUE(has("380.25,-2539.5,1,0,\"300\"" + style));
  EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) { return r.find("\"330\"") != std::string::npos; }));
  EXPECT_TRUE(has("301.5,-2563.5,1,0,\"XJL-42小口径罗盘仪\"" + style));
}

TEST(SurveyHole, DepthTablesWritesTheValuesOnlyWithTheWorkbook) {
  for (const bool with_workbook : {false, true}) {
    TempDir out;
    std::vector<std::string> args = {"depth-tables", "--depth", "100", "--out", path_utf8(out.path())};
    if (with_workbook) args.insert(args.end(), {"--workbook", data("survey-hole.xls")});
    ASSERT_EQ(cli(args).status, 0);
    const auto files = files_in(out.path());
    EXPECT_EQ(files.size(), with_workbook ? 3u : 2u);
    EXPECT_TRUE(same_file(files.at("孔深孔斜.wal"), expected_file("depth-tables-100", "孔深孔斜.wal")));
  }
}

TEST(SurveyHole, DepthCheckAndSurveyOptionsFillColumnsOverTheSheetsOrAlone) {
  const std::string style = ",3,3,0,0,1,0,0,0,1,0,0";
  for (const bool with_workbook : {false, true}) {
    SCOPED_TRACE(with_workbook);
    TempDir out;
    std::vector<std::string> args = {"depth-tables", "--depth", "500", "--out", path_utf8(out.path()),
                                     "--depth-check", "1,48.5,48.25", "--survey", "2,60.5,88.5,12.5"};
    if (with_workbook) args.insert(args.end(), {"--workbook", data("survey-hole.xls")});
    const CliRun run = cli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = files_in(out.path());
    ASSERT_EQ(files.count("孔深孔斜数据.wat"), 1u);
    std::string utf8;
    ASSERT_TRUE(gbk_to_utf8(files.at("孔深孔斜数据.wat"), utf8));
    const auto rows = rows_of(utf8);
    const auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    // the first check as given, its error their difference; the workbook's 50.03 gives way
    const auto holds = [&](const char* text) {
      return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(holds(",-2542.5,1,0,\"48.5\""));  // centred in its cell: x follows its width
    EXPECT_TRUE(has("37.5,-2562.5,1,0,\"0.25\"" + style));
    EXPECT_FALSE(holds("\"50.03\""));
    EXPECT_TRUE(holds(",\"60.5\","));  // between the sheet's first survey (30) and its third (90)
    EXPECT_TRUE(holds(",\"88.5\","));
    // the workbook's other columns stay (the fourth check's error), and without it none is made up
    EXPECT_EQ(has("81.75,-2562.5,1,0,\"-0.01\"" + style), with_workbook);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, FullHole, ::testing::Values("full-hole.xls", "full-hole.xlwt.xls"),
                         [](const auto& info) { return case_test_name(info.param); });

}  // namespace
}  // namespace zelmar::testing
