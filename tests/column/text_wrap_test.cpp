#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chart/text_width.h"
#include "core/chart/text_wrap.h"

namespace zelmar {
namespace {

using Lines = std::vector<std::string>;

TEST(TextWidth, FullWidthCharactersTakeTheWidthAsciiHalf) {
  EXPECT_DOUBLE_EQ(text_width("砂岩", 3), 6);
  EXPECT_DOUBLE_EQ(text_width("159.49", 3), 9);
  EXPECT_DOUBLE_EQ(text_width("Ⅰ-1", 3), 6);
  EXPECT_DOUBLE_EQ(text_width("ab", 3, 1), 4);
  EXPECT_DOUBLE_EQ(text_width("", 3, 1), 0);
}

TEST(TextWrap, BreaksWhereTheRulesAllow) {
  // lines 12 units wide: four full-width characters or eight half-width ones
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"灰色砂岩", {"灰色砂岩"}},
      {"灰色中粒砂岩", {"灰色中粒", "砂岩"}},
      // a closing mark never begins a line: it takes the character before it along
      {"灰色砂岩，坚硬", {"灰色砂", "岩，坚硬"}},
      {"灰色砂岩。）", {"灰色砂", "岩。）"}},
      {"含量约15%左右", {"含量约", "15%左右"}},
      // Latin words break at blanks, never inside, and the blank goes
      {"fine sand grains", {"fine", "sand", "grains"}},
      {"ab cd ef", {"ab cd ef"}},
      {"砂岩 quartz 多", {"砂岩", "quartz", "多"}},
      {"砂岩sandstone", {"砂岩", "sandston", "e"}},
      // a word wider than a line is broken where the line is full
      {"abcdefghijk", {"abcdefgh", "ijk"}},
      // a line break in the cell is kept, a blank line too
      {"灰色\n砂岩", {"灰色", "砂岩"}},
      {"灰色\r\n\r\n砂岩\n", {"灰色", "", "砂岩"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap_text(c.text, 12, 3), c.lines) << c.text;
}

TEST(TextWrap, EveryLineFitsAndNoTextIsLost) {
  const std::string text =
      "肉红色，中粗粒花岗结构，块状构造，主要矿物为钾长石、斜长石、石英及少量黑云母；裂隙发育，裂隙面见辉钼矿薄膜及黄铁矿细脉，"
      "局部硅化、钾化蚀变较强。";
  std::string joined;
  for (const std::string& line : wrap_text(text, 123, 3)) {
    EXPECT_LE(text_width(line, 3), 123) << line;
    joined += line;
  }
  EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace zelmar
