#include <gtest/gtest.h>

#include <string>

#include "core/base/gbk.h"
#include "drawing/chart_loader.h"
#include "drawing/svg_drawing.h"
#include "support/memory_folder.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;

std::string point_block(const std::string& records) { return "WMAP9022\r\n10000\r\n" + records; }
std::string point(double x, double y, const std::string& text, int arrangement = 0, double spacing = 0) {
  return std::to_string(x) + "," + std::to_string(y) + ",1,0,\"" + text + "\",3,3," + std::to_string(spacing) +
         ",0,1,0,0," + std::to_string(arrangement) + ",1,0,0\r\n";
}
const std::string kLine = "WMAP9021\r\n500\r\n1,0,1,0.2,10,10,0,0,0\r\n2\r\n0,-9.1\r\n540,-9.1\r\n1,540\r\n";

// An appended file shows its last block only: the earlier block's far text neither stays in
// the scene nor widens the chart.
TEST(LoadChart, AnAppendedFileShowsItsLastBlockOnItsLayer) {
  MemoryFolder folder;
  folder.files["回次点.wat"] = point_block(point(20, -5000, "old")) + point_block(point(2.7, -9.1, "1") + point(2.7, -20, "2"));
  folder.files["回次线.wal"] = kLine;
  const LoadedChart chart = load_chart(folder);
  ASSERT_TRUE(chart.failed.empty());
  EXPECT_EQ(chart.found, (std::vector<std::string>{"回次线.wal", "回次点.wat"}));
  ASSERT_EQ(chart.scene.texts().size(), 2u);
  EXPECT_EQ(chart.scene.texts()[0].text, "1");
  EXPECT_EQ(chart.scene.layers()[chart.scene.texts()[0].layer], "回次点");
  EXPECT_EQ(chart.scene.layers()[chart.scene.segments()[0].layer], "回次线");
  EXPECT_GT(chart.scene.extent().bottom, -100);
}

TEST(LoadChart, AFileThatCannotBeReadIsLeftOutWhole) {
  MemoryFolder folder;
  folder.files["回次点.wat"] = point_block(point(2.7, -9.1, "1") + "2.7,-20,1,0\r\n");
  folder.files["分层点.wat"] = point_block(point(60, -9.1, "J3x"));
  const LoadedChart chart = load_chart(folder);
  ASSERT_EQ(chart.failed.size(), 1u);
  EXPECT_EQ(chart.failed[0].name, "回次点.wat");
  ASSERT_EQ(chart.scene.texts().size(), 1u);
  EXPECT_EQ(chart.scene.texts()[0].text, "J3x");
}

TEST(SvgDrawing, OneTextPerRecordWithItsCharactersAndOneGroupPerStyle) {
  MemoryFolder folder;
  folder.files["图框.wat"] =
      point_block(point(10, 30, "A&B") + point(100, 20, utf8_to_gbk("孔深"), 1, 1) + point(200, 30, "x<y"));
  folder.files["图框.wal"] = kLine;
  const std::string svg = svg_bytes(load_chart(folder).scene);
  // extent: x -10 to 550, y -19.1 to 50 (frame width and heading, 10 around)
  EXPECT_NE(svg.find("width=\"560mm\" height=\"69.1mm\" viewBox=\"0 0 560 69.1\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<path stroke-width=\"0.2\" d=\"M10 59.1H550\"/>"), std::string::npos) << svg;
  // horizontal: one baseline (cell bottom + 0.12 of the height), a centre per character; the
  // ASCII characters are half as wide as the record's width
  EXPECT_NE(svg.find("<text x=\"20.75 22.25 23.75\" y=\"19.64\">A&amp;B</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">x&lt;y</text>"), std::string::npos);
  // vertical: one centre, a baseline per character, going down by height + spacing
  EXPECT_NE(svg.find("<text x=\"111.5\" y=\"32.64 36.64\">孔深</text>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<g font-size=\"3\">"), svg.rfind("<g font-size=\"3\">"));  // one group for the style
}

}  // namespace
}  // namespace zelmar
