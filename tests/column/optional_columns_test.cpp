/*
 * Checks the texts written into the chart's description, analysis and grade columns, the narrowing
 * of figures too wide for their column, and the grade headings of the frame. The rendering tests
 * build a workbook draft or a header, let the renderer fill an output batch, and read the
 * committed file back through rendered() as UTF-8. The records are then compared as whole strings,
 * so their order, position and style count as well as their text. The remaining tests call the
 * formatting functions directly on tables of values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/column/analysis_results.h"
#include "core/column/cell_rules.h"
#include "core/column/description_column.h"
#include "core/column/grade_text.h"
#include "core/base/error.h"
#include "core/base/gbk.h"
#include "core/exchange/output_folder.h"
#include "core/frame/hole_header.h"
#include "core/workbook/resolved_columns.h"
#include "support/expected_files.h"
#include "support/memory_folder.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;
using testing::rows;
using testing::rows_of;
using testing::WorkbookDraft;

// Puts a depth d at y -5d: a sample ending at 12.5 m is expected at -62.5.
const DepthScale& k200 = default_depth_scale();

/// A record of the standard text style.
std::string text_record(const std::string& x, const std::string& y, const std::string& text) {
  // The coordinates come in as strings, so the digits written to the file are compared exactly,
  // without a number format in between.
  return x + "," + y + ",1,0,\"" + text + "\",3,3,0,0,1,0,0,0,1,0,0";
}

template <typename Render>
std::string rendered(const std::string& name, Render render) {
  MemoryFolder folder;
  OutputBatch batch(folder);
  render(batch);
  // The batch's files reach the folder only with this commit; reading the folder before it would
  // find nothing.
  folder.commit(batch.files());
  std::string utf8;
  // The lookup throws if render wrote no file of that name. The check is an EXPECT because
  // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(gbk_to_utf8(folder.files.at(name), utf8));
  return utf8;
}

// ---- descriptions

TEST(Descriptions, WrapInTheColumnAndRunOnBelowALayerTooThinForThem) {
  WorkbookDraft draft("描述.xls");
  draft.set_row(2, 1, {CellValue::text("地层"), CellValue::text("孔深"), {}, {}, {}, CellValue::text("岩矿芯描述")});
  // 41 characters fill a line of column 13 (x 146 to 269); the 42nd goes on the next
  std::string forty_two;
  // The two characters alternate, so one lost or doubled where the line breaks would show in the
  // comparison.
  for (int i = 0; i < 42; ++i) forty_two += i % 2 ? "砂" : "岩";
  draft.set_row(2, 2, {{}, CellValue::number(1), {}, {}, {}, CellValue::text(forty_two)});  // 0 to -5
  draft.set_row(2, 3, {{}, CellValue::number(2), {}, {}, {}, CellValue::text("紧接上层")});  // -5 to -10
  // This layer yields no record, but its depth still counts: 10 m is the top of the next layer,
  // which therefore starts at -50.
  draft.set_row(2, 4, {{}, CellValue::number(10), {}, {}, {}, {}});                          // no description
  draft.set_row(2, 5, {{}, CellValue::number(12), {}, {}, {}, CellValue::text("灰色\n坚硬")});  // -50 to -60
  const Workbook wb = draft;
  const ResolvedColumns columns(wb);
  const FoundColumn& column = *columns.find(SheetKind::Layers, Role::Description);
  const std::string file =
      rendered("岩矿芯描述.wat", [&](OutputBatch& b) { render_descriptions(wb, column, k200, b); });
  EXPECT_EQ(rows_of(file), (std::vector<std::string>{
                               "WMAP9022", "10000",
                               text_record("146", "-4", forty_two.substr(0, 41 * 3)),
                               text_record("146", "-8.5", forty_two.substr(41 * 3)),
                               // its own top would be -9, but the line above stands at -8.5
                               text_record("146", "-13", "紧接上层"),
                               text_record("146", "-54", "灰色"),
                               text_record("146", "-58.5", "坚硬"),
                           }));
  // the first layer ends at -5 and its second line's foot is at -8.5; the second ends at -10
  // and its line stands at -13
  EXPECT_EQ(layout_descriptions(wb, column, k200, [](const DescriptionLine&) {}), (std::vector<int>{2, 3}));
  // at 1:100 the layers are twice as tall (0 to -10, -10 to -20): both fit
  EXPECT_TRUE(layout_descriptions(wb, column, *find_depth_scale("1:100"), [](const DescriptionLine&) {}).empty());
}

// ---- analysis results

TEST(GradeText, AsManyDecimalsAsItHasAtMostThreeAndUsualMarksAsTheyAre) {
  // Three results are told apart: a text to write, an empty string for a blank cell, and no value
  // for a cell that is not a grade. Numbers given as text lose outer spaces and trailing zeros,
  // while marks such as "<0.01" stay as typed.
  const struct {
    CellValue cell;
    std::optional<std::string> text;
  } cases[] = {
      {CellValue::number(0.062), "0.062"},   {CellValue::number(0.15), "0.15"},   {CellValue::number(2), "2"},
      {CellValue::number(1.23456), "1.235"}, {CellValue::number(0.0625), "0.063"}, {CellValue::text("0.150"), "0.15"},
      {CellValue::text(" 12.5 "), "12.5"},   {CellValue::text("<0.01"), "<0.01"}, {CellValue::text("＜0.005"), "＜0.005"},
      {CellValue::text("—"), "—"},           {CellValue::text("未检出"), "未检出"}, {CellValue(), ""},
      {CellValue::text("  "), ""},           {CellValue::text("高"), std::nullopt}, {CellValue::text("<x"), std::nullopt},
      {CellValue::date("2024-01-02"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(grade_text(c.cell), c.text) << c.cell.shown();
}

/// Sheet 3 with the fixed headings, an ore body, an analysis number and grade columns.
WorkbookDraft samples_draft() {
  WorkbookDraft draft("样品.xls");
  draft.set_row(3, 1, {CellValue::text("序号"), CellValue::text("样品编号"), CellValue::text("自"), CellValue::text("至"),
                       {}, {}, {}, CellValue::text("矿体编号"), CellValue::text("分析编号"), CellValue::text("Mo(%)"),
                       CellValue::text("WO3(%)")});
  draft.set_row(3, 2, {{}, CellValue::text("H1"), CellValue::number(10), CellValue::number(11), {}, {}, {},
                       CellValue::text("Ⅰ"), CellValue::text("FX001"), CellValue::number(0.062), CellValue::text("<0.01")});
  // The analysis number is a numeric cell here and text in the row above; both kinds must be
  // written, this one as "2" without decimals.
  draft.set_row(3, 3, {{}, CellValue::text("H2"), CellValue::number(11), CellValue::number(12.5), {}, {}, {}, {},
                       CellValue::number(2), CellValue::number(1.23456), CellValue::text("未检出")});
  return draft;
}

TEST(AnalysisResults, OreBodyAnalysisNumberAndGradesAtEachSamplesDepth) {
  const Workbook wb = samples_draft();
  const ResolvedColumns columns(wb);
  const std::string file =
      rendered("分析结果.wat", [&](OutputBatch& b) { render_analysis_results(wb, columns, k200, b); });
  // Records go sample by sample, and within a sample from left to right. The height is that of the
  // sample's lower end, not its middle: H1 from 10 to 11 m stands at -55.
  EXPECT_EQ(rows_of(file), (std::vector<std::string>{
                               "WMAP9022", "10000",
                               text_record("281.5", "-55", "Ⅰ"), text_record("311.2", "-55", "FX001"),
                               text_record("381.2", "-55", "0.062"), text_record("391.2", "-55", "<0.01"),
                               // no ore body: nothing in column 15
                               text_record("311.2", "-62.5", "2"), text_record("381.2", "-62.5", "1.235"),
                               text_record("391.2", "-62.5", "未检出"),
                           }));
}

TEST(AnalysisResults, AGradeThatIsNoNumberIsAnErrorNamingTheCell) {
  WorkbookDraft draft = samples_draft();
  // Row 3 and column 11 are the "第3行，K列" of the message, which names the heading without its
  // "(%)".
  draft.set(3, 3, 11, CellValue::text("偏高"));
  const Workbook wb = draft;
  const ResolvedColumns columns(wb);
  MemoryFolder folder;
  OutputBatch batch(folder);
  try {
    render_analysis_results(wb, columns, k200, batch);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "钻孔工作簿 样品.xls，第3个工作表（样品），第3行，K列（WO3）：\"偏高\" 不是数字，也不是“<0.01”“—”“未检出”"
              "这样的常用记法，无法写入品位");
  }
}

// ---- figures wider than their column

TEST(FitFigures, AFigureThatRunsPastItsColumnGetsANarrowerWidth) {
  const TextStyle standard = standard_text_style();
  // The room is right minus x, 8.8 for the first three cases. At width 3 a digit or point takes
  // 1.5, so "1352.60" needs 10.5 and gets 3 × 8.8 ÷ 10.5, written as 2.51. A text that fits keeps
  // the integer 3.
  const struct {
    const char* text;
    double x;
    double right;
    ExchangeValue width;
  } cases[] = {
      {"99.50", 61.2, 70, ExchangeValue::integer(3)},     // 7.5 of 8.8: fits
      {"208.84", 61.2, 70, ExchangeValue::real(2.93)},    // 9 of 8.8: 3 × 8.8 ÷ 9
      {"1352.60", 61.2, 70, ExchangeValue::real(2.51)},   // 10.5 of 8.8
      {"Ⅰ", 281.5, 290, ExchangeValue::integer(3)},
      {"FX0001-12", 311.2, 330, ExchangeValue::integer(3)},
  };
  for (const auto& c : cases) {
    const TextStyle fitted = fitted_style(standard, c.x, c.right, ExchangeValue::text(c.text), true);
    EXPECT_EQ(fitted.width, c.width) << c.text;
    EXPECT_EQ(fitted.height, standard.height) << c.text;
    // With the last argument false the width stays standard, even for the figures that run past
    // the column.
    EXPECT_EQ(fitted_style(standard, c.x, c.right, ExchangeValue::text(c.text), false).width, standard.width);
  }
  // a number is measured as it is written
  EXPECT_EQ(fitted_style(standard, 61.2, 70, ExchangeValue::real(208.84), true).width, ExchangeValue::real(2.93));
}

// ---- the frame's grade headings

TEST(FrameGradeHeadings, Columns25To27GetARecordEachWhenTheirHeadingIsNotEmpty) {
  HoleHeader header;
  // The empty fourth heading gets no record, so "Zn" follows "Cu" directly in the file yet keeps
  // its own column, 20 further right.
  header.analyses = {"Mo", "WO3", "Cu", "", "Zn"};
  const auto frame = rows_of(rendered("图框.wat", [&](OutputBatch& b) { write_frame_annotations(header, k200, b); }));
  // Two header rows come before the records, hence the 2 in each index. The assertion ends the
  // test on a short file, before index 2 + 115 could read past its end.
  ASSERT_EQ(frame.size(), 2u + 116u);
  EXPECT_EQ(frame[2 + 52], "383.16815,13.611,15,0,\"Mo\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(frame[2 + 53], "392.4896,13.611,15,0,\"WO3\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(frame[2 + 114], "402.4896,13.611,15,0,\"Cu\",3,3,0,0,1,0,0,0,1,0,0");
  EXPECT_EQ(frame[2 + 115], "422.4896,13.611,15,0,\"Zn\",3,3,0,0,1,0,0,0,1,0,0");
}

}  // namespace
}  // namespace zelmar
