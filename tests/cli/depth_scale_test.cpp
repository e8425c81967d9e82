#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {

/// One depth scale with the y of every depth of edge-cells.xls worked out by hand (y = -units
/// per metre x depth): 5 at 1:200, 2 at 1:500, 10 at 1:100.
struct ScaleCase {
  const char* scale;
  // 12.5, 14.75, 12.3456789, 20, 13.5, 14.5, 16, 17.5, 19
  std::vector<std::string> y;
  const char* single_y;  // 12.3456789 in single precision, as the layer depth record has it
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.scale; }

const ScaleCase kScales[] = {
    {"1:200", {"-62.5", "-73.75", "-61.7283945", "-100", "-67.5", "-72.5", "-80", "-87.5", "-95"}, "-61.72839"},
    {"1:500", {"-25", "-29.5", "-24.6913578", "-40", "-27", "-29", "-32", "-35", "-38"}, "-24.69136"},
    {"1:100", {"-125", "-147.5", "-123.456789", "-200", "-135", "-145", "-160", "-175", "-190"}, "-123.4568"},
};

std::string segment(const char* pen, const char* left, const char* right, const std::string& y, const char* length) {
  return rows({std::string("1,0,1,") + pen + ",10,10,0,0,0", "2", std::string(left) + "," + y,
               std::string(right) + "," + y, std::string("1,") + length});
}

/// The y of every record of a point file, in order.
std::vector<std::string> record_ys(const std::string& file) {
  std::vector<std::string> ys;
  const auto all = rows_of(file);
  for (std::size_t i = 2; i < all.size(); ++i) {
    const auto first = all[i].find(',');
    ys.push_back(all[i].substr(first + 1, all[i].find(',', first + 1) - first - 1));
  }
  return ys;
}

class DepthScales : public ::testing::TestWithParam<ScaleCase> {
 protected:
  CliRun run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"all", "--workbook", data("edge-cells.xls"), "--marker", "/nonexistent/excel.bz",
                                     "--out", path_utf8(out.path()), "--depth-scale", GetParam().scale};
    args.insert(args.end(), extra.begin(), extra.end());
    return cli(args);
  }
  std::string file(const std::string& name) const { return out.read(name); }
  TempDir out;
};

TEST_P(DepthScales, EveryDepthOfTheChartBodyLiesAtTheScale) {
  ASSERT_EQ(run({"--texts-at-depth"}).status, 0);  // each text where its depth puts it
  const auto& y = GetParam().y;
  EXPECT_TRUE(same_file(file("回次线.wal"), rows({"WMAP9021", "500"}) + segment("0.2", "0", "60", y[0], "60") +
                                               segment("0.2", "0", "60", y[1], "60") +
                                               segment("0.2", "0", "60", "0", "60") +
                                               segment("0.2", "0", "60", y[2], "60")));
  EXPECT_TRUE(same_file(file("分层线.wal"), rows({"WMAP9021", "200"}) + segment("0.1", "60", "270", y[0], "210") +
                                               segment("0.1", "60", "270", y[2], "210") +
                                               segment("0.1", "60", "270", "0", "210") +
                                               segment("0.1", "60", "270", y[3], "210")));
  std::string samples = rows({"WMAP9021", "200"});
  for (const std::string& s : {y[0], y[4], y[5], std::string("0"), y[6], y[7], y[8], y[3]})
    samples += segment("0.1", "290", "430", s, "140");
  EXPECT_TRUE(same_file(file("样品线.wal"), samples));

  auto each = [](std::initializer_list<std::string> ys, int times) {
    std::vector<std::string> out;
    for (const auto& v : ys) out.insert(out.end(), static_cast<std::size_t>(times), v);
    return out;
  };
  EXPECT_EQ(record_ys(file("回次点.wat")), each({y[0], y[1], "0", y[2]}, 6));
  std::vector<std::string> layers;
  for (const auto& [single, dbl] : std::vector<std::pair<std::string, std::string>>{
           {y[0], y[0]}, {GetParam().single_y, y[2]}, {"0", "0"}, {y[3], y[3]}}) {
    layers.push_back(single);
    layers.insert(layers.end(), 4, dbl);
  }
  EXPECT_EQ(record_ys(file("分层点.wat")), layers);
  EXPECT_EQ(record_ys(file("样品点.wat")), each({y[0], y[4], y[5], "0", y[6], y[7], y[8], y[3]}, 6));
}

INSTANTIATE_TEST_SUITE_P(Scales, DepthScales, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return case_test_name(info.param.scale); });

/// The frame at 123.5 m: the bottom border and every column rule end at the chart bottom, the
/// lithological column's heading names the scale; nothing else of the 1:200 frame moves.
TEST(DepthScaleFrame, BottomAndScaleHeadingFollowTheScale) {
  const struct {
    const char* scale;
    const char* bottom;
    const char* rule_40;  // length of a rule from y 40, 30 and 20 down to the bottom
    const char* rule_30;
    const char* rule_20;
    const char* heading;
  } cases[] = {
      {"1:500", "-247", "287", "277", "267", "（1:500）"},
      {"1:100", "-1235", "1275", "1265", "1255", "（1:100）"},
  };
  const std::string wal200 = expected_file("frame-123.5", "图框.wal");
  const std::string wat200 = expected_file("frame-123.5", "图框.wat");
  for (const auto& c : cases) {
    TempDir out;
    const CliRun r = cli({"frame", "--depth", "123.5", "--depth-scale", c.scale, "--out", path_utf8(out.path())});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string wal = wal200;
    for (const auto& [from, to] : {std::pair{",-617.5\r", std::string(",") + c.bottom + "\r"},
                                   std::pair{"1,657.5\r", std::string("1,") + c.rule_40 + "\r"},
                                   std::pair{"1,647.5\r", std::string("1,") + c.rule_30 + "\r"},
                                   std::pair{"1,637.5\r", std::string("1,") + c.rule_20 + "\r"}})
      for (auto at = wal.find(from); at != std::string::npos; at = wal.find(from, at + to.size()))
        wal.replace(at, std::string(from).size(), to);
    EXPECT_TRUE(same_file(out.read("图框.wal"), wal)) << c.scale;
    EXPECT_TRUE(same_file(out.read("图框.wat"), with_text(wat200, 2 + 30, utf8_to_gbk(c.heading)))) << c.scale;
  }
}

/// The sign-off block's scale cell follows the scale unless it is given.
TEST(DepthScaleSignOff, ScaleCellFollowsUnlessGiven) {
  for (const auto& [args, text] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--depth-scale", "1:500"}, "1：500"},
           {{"--depth-scale", "1:100", "--scale-text", "1：250"}, "1：250"},
           {{}, "1：200"}}) {
    TempDir out;
    std::vector<std::string> a = {"signoff", "--out", path_utf8(out.path())};
    a.insert(a.end(), args.begin(), args.end());
    ASSERT_EQ(cli(a).status, 0);
    std::string utf8;
    ASSERT_TRUE(gbk_to_utf8(rows_of(out.read("责任表.wat")).at(2 + 19 - 1), utf8));
    EXPECT_NE(utf8.find("\"" + text + "\""), std::string::npos) << utf8;
  }
}

TEST(DepthScaleOption, OtherScalesAreUsageErrorsThatNameTheThree) {
  for (const char* scale : {"1:250", "200", "1:200.0", ""}) {
    TempDir out;
    const CliRun r = cli({"frame", "--depth-scale", scale, "--out", path_utf8(out.path())});
    EXPECT_EQ(r.status, 2) << scale;
    EXPECT_NE(r.err.find("深度比例尺应为 1:100、1:200 或 1:500"), std::string::npos) << r.err;
    EXPECT_TRUE(out.names().empty());
  }
}

}  // namespace
}  // namespace zelmar::testing
