#include <gtest/gtest.h>

#include <string>

#include "core/exchange/exchange_writer.h"
#include "drawing/dxf_buffer.h"
#include "drawing/dxf_drawing.h"

namespace zelmar {
namespace {

struct EscapeCase {
  const char* utf8;
  std::string written;
};

TEST(DxfStrings, AreGbkWithEscapesForWhatGbkLacks) {
  const EscapeCase cases[] = {
      {"ZK0701", "ZK0701"},
      {"宋体 1:200", "\xCB\xCE\xCC\xE5 1:200"},
      {"含\xF0\x9F\x98\x80", "\xBA\xAC\\U+D83D\\U+DE00"},  // beyond U+FFFF: two surrogates
      {"a\tb\r\n", "a\\U+0009b\\U+000D\\U+000A"},          // a string stays on its line
      {"a\xFF" "b", "a\\U+FFFDb"},                          // a byte that is no UTF-8
      {"是?", "\xCA\xC7?"},
  };
  for (const auto& c : cases) EXPECT_EQ(dxf_escaped(c.utf8), c.written) << c.utf8;
}

/// The TEXT value of a one-record scene as the drawing holds it.
std::string text_value(const std::string& text, int arrangement = 0) {
  ChartScene scene;
  scene.set_layer("图框");
  TextStyle style;
  style.arrangement = arrangement;
  scene.add(annotation(ExchangeValue::real(1.5), ExchangeValue::real(-2.25), 1, ExchangeValue::text(text), style));
  const std::string dxf = dxf_bytes(scene);
  std::string values;
  for (std::size_t at = dxf.find("AcDbText\n 10\n"); at != std::string::npos; at = dxf.find("AcDbText\n 10\n", at + 1)) {
    const std::size_t value = dxf.find("\n  1\n", at) + 5;
    values += (values.empty() ? "" : "|") + dxf.substr(value, dxf.find('\n', value) - value);
  }
  return values;
}

TEST(DxfTexts, EscapeControlCodesAndSplitVerticalTexts) {
  EXPECT_EQ(text_value("50%"), "50%");
  EXPECT_EQ(text_value("a%%c"), "a%%%%%%c");  // "%%c" would be a diameter sign
  EXPECT_EQ(text_value("C:\\U+0041"), "C:\\U+005CU+0041");
  EXPECT_EQ(text_value("孔 深", 1), "\xBF\xD7|\xC9\xEE");  // one per character, the space left out
}

/// The value of the first `code` group after `from` in a drawing's text.
std::string group_after(const std::string& dxf, const std::string& from, const std::string& code) {
  const std::size_t at = dxf.find(code + "\n", dxf.find(from));
  if (at == std::string::npos) return "(none)";
  const std::size_t value = at + code.size() + 1;
  return dxf.substr(value, dxf.find('\n', value) - value);
}

// The dimension style points at a text style: the one the drawing has, the same in every build.
TEST(DxfTables, TheDimensionStyleNamesTheDrawingsTextStyle) {
  ChartScene scene;
  scene.set_layer("图框");
  const std::string dxf = dxf_bytes(scene);
  const std::string style = group_after(dxf, "AcDbSymbolTable\n 70\n1\n  0\nSTYLE\n", "  5");
  EXPECT_EQ(group_after(dxf, "\nDIMSTYLE\n105\n", "340"), style);
  EXPECT_EQ(group_after(dxf, "\n  5\n" + style + "\n", "  2"), "\xCB\xCE\xCC\xE5");  // 宋体
}

TEST(DxfLineweights, AreTheNearestStandardOnes) {
  const std::pair<double, int> cases[] = {{0, 0}, {0.1, 9}, {0.25, 25}, {0.3, 30}, {0.5, 50}, {0.55, 53}, {5, 211}};
  for (const auto& [pen, weight] : cases) EXPECT_EQ(dxf_lineweight(pen), weight) << pen;
}

}  // namespace
}  // namespace zelmar
