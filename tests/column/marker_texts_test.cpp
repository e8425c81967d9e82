#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "column/sheet_column_runs.h"
#include "core/base/numbers.h"
#include "core/sheets/column_text.h"

namespace zelmar {
namespace {

using namespace testing;

/// Column 14 runs from x 270 to 280: 9 inside its rules, and a line of one row clears the tick
/// (270 to 271.5, 0.3 more) when it is at most 6.4 wide. At 1:200 a depth d lies at y -5d.
TEST(MarkerTexts, AnglesWithTheirPlaneInOneOrTwoLinesAndATickAtEachDepth) {
  const struct Case {
    double depth;
    CellValue plane;
    double angle;
    std::vector<std::string> records;
  } cases[] = {
      // "8°" is 4.5 wide: centred on the depth, as before
      {20, {}, 8, {text("272.75", "-101.5", "8°")}},
      // "层理35°" is 12 wide (° is full width): the plane above the depth, the angle below it,
      // the tick at -61.5 in the gap of 1 between them
      {12.3, t("层理"), 35, {text("272", "-61", "层理"), text("272", "-65", "35°")}},
      // a longer name written by its short form
      {4, t("节理面"), 60, {text("272", "-19.5", "节理"), text("272", "-23.5", "60°")}},
      {4, t("断裂面"), 60, {text("272", "-19.5", "断层"), text("272", "-23.5", "60°")}},
      {4, t("层面"), 60, {text("272", "-19.5", "层理"), text("272", "-23.5", "60°")}},
      // a plane the table does not know, as the sheet says it; 9 wide, the room exactly
      {4, t("石英脉"), 60, {text("270.5", "-19.5", "石英脉"), text("272", "-23.5", "60°")}},
      // one character with its angle fits the room but not beside the tick
      {4, t("层"), 60, {text("273.5", "-19.5", "层"), text("272", "-23.5", "60°")}},
      // 12 wide: narrowed to 9, its height kept
      {6, t("矿体顶板"), 42, {text("270.5", "-29.5", "矿体顶板", "2.25"), text("272", "-33.5", "42°")}},
      // an angle alone that does not clear the tick stands just below the depth
      {8, {}, 35.5, {text("270.5", "-43.5", "35.5°")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records.front());
    WorkbookDraft draft = hole();
    add_sheet(draft, 4, "标志面夹角", {{t("孔深"), t("标志面"), t("夹角")}, {n(c.depth), c.plane, n(c.angle)}});
    auto files = run("angles", draft);
    EXPECT_EQ(files["标志面夹角.wat"], point_file(c.records));
    const std::string y = format_double(-5 * c.depth);
    EXPECT_EQ(files["标志面夹角.wal"], line_file({segment("0.1", "270," + y, "271.5," + y, "1.5")}));
  }
}

TEST(MarkerTexts, SpecimensWithTheirDepthBelowTheNumberAndATick) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "小体重样", {{t("样号"), t("孔深"), t("自"), t("至")},
                                    {t("XT-2012-001"), n(15)},
                                    {t("B1"), n(5)},
                                    {t("TZ-12"), {}, n(10), n(10.4)}});
  auto files = run("specimens", draft);
  // column 28 is 430 to 440; in depth order, an interval at its middle; the number above the
  // depth, the depth below it to the hundredth; "XT-2012-001" is 16.5 wide: width 3 × 9 / 16.5
  EXPECT_EQ(files["标本.wat"],
            point_file({text("433.5", "-24.5", "B1"), text("432", "-28.5", "5.00"), text("431.25", "-50.5", "TZ-12"),
                        text("431.25", "-54.5", "10.20"), text("430.5", "-74.5", "XT-2012-001", "1.63"),
                        text("431.25", "-78.5", "15.00")}));
  EXPECT_EQ(files["标本.wal"], line_file({segment("0.1", "430,-25", "431.5,-25", "1.5"),
                                          segment("0.1", "430,-51", "431.5,-51", "1.5"),
                                          segment("0.1", "430,-75", "431.5,-75", "1.5")}));
  EXPECT_EQ(line_across_text(files["标本.wal"], files["标本.wat"]), "");
}

/// A box from x 10 to 20 and y 0 to 3; the lines keep 0.5 from it.
TEST(MarkerTexts, ALineStopsShortOfTheTextsItWouldCross) {
  const TextBox box{10, 0, 20, 3};
  const struct Case {
    const char* what;
    LineSegment line;
    std::vector<LineSegment> pieces;
  } cases[] = {
      {"across", {0, 1, 30, 1}, {{0, 1, 9.5, 1}, {20.5, 1, 30, 1}}},
      {"from inside", {15, 1, 15, -5}, {{15, -0.5, 15, -5}}},
      {"wholly inside", {12, 1, 18, 2}, {}},
      {"beside", {0, 4, 30, 4}, {{0, 4, 30, 4}}},
      {"on the margin's edge", {0, 3.5, 30, 3.5}, {{0, 3.5, 30, 3.5}}},
      {"diagonal through a corner", {8, 5, 13, 0}, {{8, 5, 9.5, 3.5}}},
  };
  for (const Case& c : cases) {
    const auto pieces = clear_of(c.line, std::span(&box, 1), 0.5);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].x1, c.pieces[i].x1, 1e-9) << c.what;
      EXPECT_NEAR(pieces[i].y1, c.pieces[i].y1, 1e-9) << c.what;
      EXPECT_NEAR(pieces[i].x2, c.pieces[i].x2, 1e-9) << c.what;
      EXPECT_NEAR(pieces[i].y2, c.pieces[i].y2, 1e-9) << c.what;
    }
  }
  // two boxes that overlap along the line leave one gap
  const TextBox two[] = {{10, 0, 20, 3}, {18, 0, 25, 3}};
  const auto pieces = clear_of({0, 1, 30, 1}, two, 0);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[0].x2, 10);
  EXPECT_DOUBLE_EQ(pieces[1].x1, 25);
}

}  // namespace
}  // namespace zelmar
