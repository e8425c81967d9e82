#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/lithology/builtin_patterns.h"
#include "core/lithology/pattern_library.h"
#include "core/lithology/tile_notation.h"

namespace zelmar {
namespace {

using Segments = std::vector<TileSegment>;

TEST(TileNotation, ItemsAndMacros) {
  const struct {
    const char* items;
    Segments segments;
  } cases[] = {
      {"0,2.5-5,2.5", {{0, 2.5, 5, 2.5}}},
      {"p 0,1-2,0-4,1", {{0, 1, 2, 0}, {2, 0, 4, 1}}},
      {"H(2); 1,0-1,2", {{0, 2, 5, 2}, {1, 0, 1, 2}}},
      {"d(1,1) m(2,1)", {{0.94, 1, 1.06, 1}, {1.88, 1, 2.12, 1}}},
      {"D(1,1)", {{0.8, 0.92, 1.2, 0.92}, {0.8, 1.08, 1.2, 1.08}}},
      {"+(2,2,0.5)", {{1.5, 2, 2.5, 2}, {2, 1.5, 2, 2.5}}},
      {"x(2,2,0.5)", {{1.5, 1.5, 2.5, 2.5}, {1.5, 2.5, 2.5, 1.5}}},
      {"V(1,1)", {{0.4, 1, 1, 2}, {1, 2, 1.6, 1}}},
      {"L(1,1)", {{0.4, 2, 1, 1}, {1, 1, 1.6, 2}}},
      {"box(1,1,2,3)", {{1, 1, 2, 1}, {2, 1, 2, 3}, {2, 3, 1, 3}, {1, 3, 1, 1}}},
      // rules closer than the pen: a solid rectangle
      {"fill(1,1,2,1.2)", {{1, 1, 2, 1}, {1, 1.1, 2, 1.1}, {1, 1.2, 2, 1.2}}},
      {"fill(1,1,2,1)", {{1, 1, 2, 1}}},
  };
  for (const auto& c : cases) {
    const TileParse parse = parse_tile(c.items, 5);
    EXPECT_FALSE(parse.bad_item) << c.items;
    ASSERT_EQ(parse.segments.size(), c.segments.size()) << c.items;
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
      EXPECT_NEAR(parse.segments[i].x1, c.segments[i].x1, 1e-12) << c.items;
      EXPECT_NEAR(parse.segments[i].y1, c.segments[i].y1, 1e-12) << c.items;
      EXPECT_NEAR(parse.segments[i].x2, c.segments[i].x2, 1e-12) << c.items;
      EXPECT_NEAR(parse.segments[i].y2, c.segments[i].y2, 1e-12) << c.items;
    }
  }
}

TEST(TileNotation, PolygonsAreClosed) {
  for (const char* item : {"hex(2,2,0.8)", "oct(2,2,1.2)", "tri(2,2,1.6)", "itri(2,2,1.6)"}) {
    const Segments s = parse_tile(item, 5).segments;
    ASSERT_GE(s.size(), 3u) << item;
    EXPECT_DOUBLE_EQ(s.back().x2, s.front().x1) << item;
    EXPECT_DOUBLE_EQ(s.back().y2, s.front().y1) << item;
  }
  EXPECT_EQ(parse_tile("hex(2,2,0.8)", 5).segments.size(), 6u);
  // an apex-up triangle has its apex above (y down) its base
  const Segments up = parse_tile("tri(2,2,1)", 5).segments;
  EXPECT_LT(up[1].y2, up[0].y1);
}

TEST(TileNotation, TheFirstItemThatCannotBeReadIsNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"0,0-5,0; 1,1", "1,1"},         {"0,0-5", "0,0-5"},     {"hex(1,1)", "hex(1,1)"},
      {"circle(1,1,1)", "circle(1,1,1)"}, {"0,0-a,1", "0,0-a,1"}, {"d(1,1", "d(1,1"},
      {"fill(1,2,2,1)", "fill(1,2,2,1)"},   {"fill(0,0,1,50)", "fill(0,0,1,50)"},
  };
  for (const auto& [items, bad] : cases) {
    const TileParse parse = parse_tile(items, 5);
    ASSERT_TRUE(parse.bad_item) << items;
    EXPECT_EQ(*parse.bad_item, bad);
  }
}

TEST(PatternLibrary, HasEveryLithologyOfTheTableAndEachReadsInsideItsTile) {
  const PatternLibrary& library = PatternLibrary::builtin();
  std::set<std::string> names;
  for (const LithologyPattern& p : library.patterns()) {
    EXPECT_TRUE(names.insert(p.name).second) << p.name;
    EXPECT_FALSE(p.segments.empty()) << p.name;
    for (const TileSegment& s : p.segments) {
      for (double x : {s.x1, s.x2}) EXPECT_TRUE(x >= -1e-9 && x <= p.width + 1e-9) << p.name;
      for (double y : {s.y1, s.y2}) EXPECT_TRUE(y >= -1e-9 && y <= p.height + 1e-9) << p.name;
    }
  }
  for (const char* rock : {"黏土", "粉土", "砂土", "砂砾石", "碎石土", "含砾黏土", "砾岩", "角砾岩", "粗粒砂岩", "中粒砂岩",
                           "细粒砂岩", "砂岩", "粉砂岩", "泥岩", "页岩", "炭质页岩", "煤", "灰岩", "白云岩", "泥灰岩",
                           "大理岩", "花岗岩", "花岗斑岩", "闪长岩", "辉长岩", "玄武岩", "安山岩", "流纹岩", "凝灰岩",
                           "片岩", "片麻岩", "板岩", "千枚岩", "石英岩", "矽卡岩", "断层破碎带"})
    EXPECT_TRUE(names.count(rock)) << rock;
}

TEST(PatternLibrary, EveryLithologyHasAFamilyOfTheLegendASourceAndATileOfItsOwn) {
  const PatternLibrary& library = PatternLibrary::builtin();
  EXPECT_GE(library.patterns().size(), 120u);
  const auto families = builtin_families();
  std::set<std::string> used;
  std::size_t order = 0;
  for (const LithologyPattern& p : library.patterns()) {
    // the table runs family by family, in the order of the legend
    const auto at = std::find(families.begin(), families.end(), p.family);
    ASSERT_NE(at, families.end()) << p.name << " " << p.family;
    EXPECT_GE(static_cast<std::size_t>(at - families.begin()), order) << p.name;
    order = at - families.begin();
    used.insert(p.family);
    EXPECT_TRUE(p.source.starts_with("common practice") || p.source.starts_with("choice")) << p.name;
  }
  EXPECT_EQ(used.size(), families.size());
  // a tile is shared only within a family (the sands of soils and of rocks are one grain)
  for (const LithologyPattern& a : library.patterns())
    for (const LithologyPattern& b : library.patterns())
      if (&a < &b && a.width == b.width && a.height == b.height && a.segments == b.segments)
        EXPECT_TRUE(a.family == b.family || (a.name == "砂土" && b.name.ends_with("砂岩"))) << a.name << " " << b.name;
}

TEST(PatternLibrary, MatchesANameByTheLongestKnownNameItEndsWith) {
  const std::pair<const char*, const char*> cases[] = {
      {"细粒砂岩", "细粒砂岩"},       {"灰白色细粒砂岩", "细粒砂岩"}, {"凝灰质砂岩", "砂岩"},
      {"流纹质凝灰岩", "凝灰岩"},     {" 粘土 ", "黏土"},             {"灰色砂岩夹深灰色泥岩", "砂岩"},
      {"泥岩与砂岩互层", "泥岩"},     {"碳质页岩", "炭质页岩"},       {"石灰岩", "灰岩"},
      {"含砾黏土", "含砾黏土"},       {"变质石英砂岩", "石英岩"},     {"砂卡岩", "矽卡岩"},
      {"粉质黏土", "黏土"},           {"构造角砾岩", "断层破碎带"},   {"泥质粉砂岩", "粉砂岩"},
  };
  const PatternLibrary& library = PatternLibrary::builtin();
  for (const auto& [rock, pattern] : cases) {
    const LithologyPattern* p = library.match(rock);
    ASSERT_TRUE(p) << rock;
    EXPECT_EQ(p->name, pattern) << rock;
  }
  for (const char* unknown : {"", "岩", "未知", "岩浆", "Sandstone"}) EXPECT_EQ(library.match(unknown), nullptr) << unknown;
}

TEST(PatternLibrary, ReadsANameAsGeologistsWriteIt) {
  const struct {
    const char* rock;
    const char* pattern;
    MatchWay way;
    std::vector<std::string> read_off;
  } cases[] = {
      {"花岗闪长斑岩", "花岗闪长斑岩", MatchWay::Name, {}},
      {"石灰岩", "灰岩", MatchWay::Name, {}},
      {"磁铁矿石", "磁铁矿", MatchWay::OtherName, {}},
      {"灰白色中粗粒黑云母二长花岗岩", "花岗岩", MatchWay::Modifiers, {"灰白色", "中粗粒", "黑云母"}},
      {"浅肉红色细粒钾长花岗岩", "花岗岩", MatchWay::Modifiers, {"浅肉红色", "细粒"}},
      // a list of alteration words or colours does not cut the name
      {"硅化、绢英岩化花岗闪长斑岩", "花岗闪长斑岩", MatchWay::Modifiers, {"硅化", "绢英岩化"}},
      {"灰白、灰色块状石英脉", "石英脉", MatchWay::Modifiers, {"灰白、灰色", "块状"}},
      {"强风化、中风化泥岩", "泥岩", MatchWay::Modifiers, {"强风化", "中风化"}},
      {"灰绿色绿泥石化钾化安山玢岩", "安山玢岩", MatchWay::Modifiers, {"灰绿色", "绿泥石化", "钾化"}},
      {"条带状磁铁矿", "磁铁矿", MatchWay::Modifiers, {"条带状"}},
      {"含黄铁矿石英脉", "石英脉", MatchWay::Modifiers, {"含黄铁矿"}},
      {"凝灰质砂岩", "砂岩", MatchWay::Modifiers, {"凝灰质"}},
      {"深灰色中厚层状灰岩", "灰岩", MatchWay::Modifiers, {"深灰色", "中厚层状"}},
      {"砂岩层", "砂岩", MatchWay::Modifiers, {"层"}},
      {"角砾状矽卡岩化大理岩", "大理岩", MatchWay::Modifiers, {"角砾状", "矽卡岩化"}},
      // a name that still matches nothing takes its family's tile by its ending
      {"石英钠长斑岩", "斑岩", MatchWay::Family, {}},
      {"闪长玢岩", "闪长岩", MatchWay::OtherName, {}},  // an alias of today stays
      {"蚀变石英闪长玢岩", "闪长岩", MatchWay::Modifiers, {"蚀变", "石英"}},
      {"辉石闪长玢岩", "闪长岩", MatchWay::Modifiers, {"辉石"}},
      {"次英安玢岩", "玢岩", MatchWay::Family, {}},
      {"花岗岩脉", "脉体", MatchWay::Family, {}},
      {"萤石重晶石脉", "重晶石脉", MatchWay::Modifiers, {"萤石"}},
      {"石英硫化物脉", "脉体", MatchWay::Family, {}},
      {"灰色斑岩", "斑岩", MatchWay::Modifiers, {"灰色"}},
      // a grain word picks the sandstone of its grain, the last of two
      {"细粒长石砂岩", "细粒砂岩", MatchWay::Modifiers, {"细粒"}},
      {"灰白色中粗粒岩屑石英砂岩", "粗粒砂岩", MatchWay::Modifiers, {"灰白色", "中粗粒", "岩屑"}},
      {"中细粒砂岩", "细粒砂岩", MatchWay::Modifiers, {"中"}},
      // words after a blank describe the rock before it; a name before the blank still wins
      {"粉质黏土 黄褐色 可塑", "黏土", MatchWay::OtherName, {}},
      {"灰色 砂岩", "砂岩", MatchWay::Modifiers, {"灰色"}},
      {"铅锌矿", "矿体", MatchWay::Family, {}},
      {"氧化铜矿石", "矿体", MatchWay::Family, {}},
  };
  const PatternLibrary& library = PatternLibrary::builtin();
  for (const auto& c : cases) {
    const PatternMatch m = library.explain(c.rock);
    ASSERT_TRUE(m.pattern) << c.rock;
    EXPECT_EQ(m.pattern->name, c.pattern) << c.rock;
    EXPECT_EQ(m.way, c.way) << c.rock;
    std::vector<std::string> words;
    for (const ReadOffWord& w : m.read_off) words.push_back(w.word);
    EXPECT_EQ(words, c.read_off) << c.rock;
  }
  // an ending that names a family is no reason for an unrelated rock
  for (const char* unknown : {"霞斜岩", "岩浆岩", "矿", "斑岩化", "化石"}) EXPECT_EQ(library.match(unknown), nullptr) << unknown;
}

TEST(PatternLibrary, SaysWhyANameTakesItsPattern) {
  const std::pair<const char*, const char*> cases[] = {
      {"花岗岩", "名称相同"},
      {"石灰岩", "名称相同"},
      {"粉质黏土", "是黏土的另一名称"},
      {"灰白色细粒砂岩", "读去“灰白色”（颜色）后按名称“细粒砂岩”"},
      {"硅化钾长花岗岩", "读去“硅化”（蚀变）后按“钾长花岗岩”（花岗岩的另一名称）"},
      {"石英钠长斑岩", "按结尾“斑岩”归入斑岩及玢岩，画斑岩的花纹"},
      {"细粒长石砂岩", "读去“细粒”（粒度）后按“长石砂岩”（砂岩的另一名称），按粒度“细粒”画细粒砂岩"},
      {"霞斜岩", "没有对应的花纹"},
  };
  for (const auto& [rock, reason] : cases) EXPECT_EQ(match_reason(PatternLibrary::builtin().explain(rock)), reason) << rock;
  EXPECT_EQ(PatternLibrary::builtin().nearest("花刚岩", 3), (std::vector<std::string>{"花岗岩"}));
  EXPECT_EQ(PatternLibrary::builtin().nearest("辉长斑岩", 3).front(), "辉长岩");
}

TEST(PatternLibrary, TheUsersPatternsWinAndExtendTheLibrary) {
  PatternLibrary library = PatternLibrary::builtin();
  library.add_text("# 自己的花纹\n砂岩\t4\t4\t0,0-4,4\n\n蛇纹岩\t5\t2\t0,1-5,1\tx(2.5,1,0.5)\r\n", "我的.txt");
  ASSERT_EQ(library.match("灰色砂岩")->segments, (std::vector<TileSegment>{{0, 0, 4, 4}}));
  EXPECT_EQ(library.match("细粒砂岩")->name, "细粒砂岩");  // the longer built-in name still decides
  const LithologyPattern* own = library.match("暗绿色蛇纹岩");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->width, 5);
  EXPECT_EQ(own->segments.size(), 3u);
}

TEST(PatternLibrary, ABadLineNamesTheFileTheLineAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {"砂岩\t5\t5", "岩性花纹文件 花纹.txt，第1行：应有至少 4 项（名称、花纹宽、花纹高、线段），用制表符分隔，只有 3 项"},
      {"# 注释\n砂岩\t0\t5\t0,0-1,1", "岩性花纹文件 花纹.txt，第2行，第2项（花纹宽）：“0”应为 0.1 到 1000 之间的数字（毫米）"},
      {"砂岩\t5\tfive\t0,0-1,1", "岩性花纹文件 花纹.txt，第1行，第3项（花纹高）：“five”应为 0.1 到 1000 之间的数字（毫米）"},
      {"砂岩\t5\t5\t0,0-1,1\t0,0-1", "岩性花纹文件 花纹.txt，第1行，第5项（线段）：无法识别“0,0-1”，线段应写作 x1,y1-x2,y2"},
      {"\t5\t5\t0,0-1,1", "岩性花纹文件 花纹.txt，第1行，第1项（名称）：名称为空"},
  };
  for (const auto& [text, message] : cases) {
    PatternLibrary library;
    try {
      library.add_text(text, "花纹.txt");
      ADD_FAILURE() << "no error for " << text;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
}  // namespace zelmar
