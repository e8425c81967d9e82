#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "core/lithology/lithology_column.h"
#include "core/workbook/resolved_columns.h"
#include "support/expected_files.h"
#include "support/memory_folder.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;
using testing::rows;
using testing::WorkbookDraft;

/// A tile 5 wide and 5 tall: a rule across its middle and a diagonal from its lower left
/// corner to its upper right.
LithologyPattern rule_and_diagonal() { return {"线岩", "", "", {}, 5, 5, {{0, 2.5, 5, 2.5}, {0, 5, 5, 0}}}; }

void expect_segments(const std::vector<PatternSegment>& actual, const std::vector<PatternSegment>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-9) << i;
    EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-9) << i;
    EXPECT_NEAR(actual[i].x2, expected[i].x2, 1e-9) << i;
    EXPECT_NEAR(actual[i].y2, expected[i].y2, 1e-9) << i;
  }
}

TEST(PatternSegments, TilesFromTheAnchorClippedExactlyToTheRectangle) {
  // from y -1 down to -6 over two tiles: rows 0 and 1 of tiles
  expect_segments(pattern_segments(rule_and_diagonal(), 110, 110, 120, -1, -6),
                  {{110, -2.5, 115, -2.5}, {110, -5, 114, -1}, {115, -2.5, 120, -2.5}, {115, -5, 119, -1},
                   {114, -6, 115, -5}, {119, -6, 120, -5}});
  // the rectangle below goes on where the one above stopped: (114, -6) and (119, -6)
  expect_segments(pattern_segments(rule_and_diagonal(), 110, 110, 120, -6, -8),
                  {{110, -7.5, 115, -7.5}, {112, -8, 114, -6}, {115, -7.5, 120, -7.5}, {117, -8, 119, -6}});
  // a column that starts inside a tile is cut there too; the rule lies on its bottom edge
  expect_segments(pattern_segments(rule_and_diagonal(), 110, 112, 113, 0, -2.5),
                  {{112, -2.5, 113, -2.5}, {112.5, -2.5, 113, -2}});
  EXPECT_TRUE(pattern_segments(rule_and_diagonal(), 110, 110, 120, -6, -6).empty());
  EXPECT_TRUE(pattern_segments(rule_and_diagonal(), 110, 110, 120, -6, -1).empty());
}

/// Layers of 1 m each, their rock names in column F.
Workbook layers(const std::vector<const char*>& rocks) {
  WorkbookDraft draft("岩性.xls");
  draft.set_row(2, 1, {CellValue::text("地层"), CellValue::text("孔深"), {}, {}, {}, CellValue::text("岩性")});
  for (std::size_t i = 0; i < rocks.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    draft.set(2, row, 2, CellValue::number(static_cast<double>(i + 1)));
    if (*rocks[i]) draft.set(2, row, 6, CellValue::text(rocks[i]));
  }
  return draft;
}

TEST(LithologyColumn, EachLayerFromThePreviousDepthAtTheScaleAndUnknownNamesDrawNothing) {
  PatternLibrary library;
  library.add_text("线岩\t35\t5\t0,2.5-35,2.5\n", "花纹.txt");
  const Workbook wb = layers({"灰色线岩", "未知岩石", "", "线岩"});
  const ResolvedColumns columns(wb);
  const auto file = [&](const DepthScale& scale) {
    MemoryFolder folder;
    OutputBatch batch(folder);
    render_lithology(wb, columns, library, scale, batch);
    folder.commit(batch.files());
    return folder.files.at("岩性花纹.wal");
  };
  const auto segment = [](const char* y) {
    return rows({"1,0,1,0.15,10,10,0,0,0", "2", std::string("110,") + y, std::string("145,") + y, "1,35"});
  };
  // 1:200: layer 1 from 0 to -5, layer 4 from -15 to -20; the tile rows repeat every 5 from the collar
  EXPECT_EQ(file(default_depth_scale()), rows({"WMAP9021", "10000"}) + segment("-2.5") + segment("-17.5"));
  // 1:500: layer 1 from 0 to -2 holds no rule; layer 4 from -6 to -8 holds the one at -7.5
  EXPECT_EQ(file(*find_depth_scale("1:500")), rows({"WMAP9021", "10000"}) + segment("-7.5"));
}

TEST(LithologyColumn, ADepthBeyondAnyHoleIsAnErrorNotEndlessTiles) {
  WorkbookDraft draft("深.xls");
  draft.set_row(2, 1, {CellValue::text("地层"), CellValue::text("孔深"), {}, {}, {}, CellValue::text("岩性")});
  draft.set_row(2, 2, {{}, CellValue::number(2.5e5), {}, {}, {}, CellValue::text("砂岩")});  // within the drawing's range
  const Workbook wb = draft;
  MemoryFolder folder;
  OutputBatch batch(folder);
  try {
    render_lithology(wb, ResolvedColumns(wb), PatternLibrary::builtin(), default_depth_scale(), batch);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "钻孔工作簿 深.xls，第2个工作表（分层），第2行，B列（孔深）：孔深超出 20000 米，无法画岩性花纹");
  }
}

TEST(LithologyColumn, TheCommandNeedsALithologyColumn) {
  WorkbookDraft draft("无岩性.xls");
  draft.set(2, 2, 2, CellValue::number(3));
  const Workbook wb = draft;
  CommandInputs inputs;
  inputs.workbook = &wb;
  MemoryFolder folder;
  try {
    run_command(*find_command("lithology"), inputs, folder);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "钻孔工作簿 无岩性.xls：第2个工作表（分层）没有岩性列：请在第1行 E列右侧加一列，标题为“岩性”、“岩性名称”或“岩石名称”");
  }
  EXPECT_TRUE(folder.files.empty());
  inputs.skip_missing_columns = true;
  const RunReport report = run_command(*find_command("lithology"), inputs, folder);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_TRUE(report.lines[0].skipped);
  EXPECT_TRUE(folder.files.empty());
}

}  // namespace
}  // namespace zelmar
