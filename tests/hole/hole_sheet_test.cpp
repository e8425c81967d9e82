#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/check/workbook_check.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/hole/hole_sheet.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

using testing::WorkbookDraft;

/// The findings of the check on the hole sheet.
std::vector<Finding> hole_sheet_findings(const Workbook& workbook) {
  std::vector<Finding> found;
  for (const Finding& f : check_workbook(workbook))
    if (f.sheet == kHoleSheet) found.push_back(f);
  return found;
}

/// A hole whose last run ends at 30 and whose last layer ends at 29, one row each.
WorkbookDraft small_hole() {
  WorkbookDraft draft("孔.xls");
  draft.set_row(1, 2, {CellValue::number(1), CellValue::number(0), CellValue::number(30)});
  draft.set_row(2, 2, {CellValue::text("Q4"), CellValue::number(29)});
  return draft;
}

TEST(HoleSheet, FinalDepthComesFromTheFirstPlaceThatHoldsOne) {
  const struct {
    const char* name;
    std::optional<double> sheet_depth;  // the hole sheet's 终孔孔深
    bool layer;                         // the last layer's 孔深 29
    bool run;                           // the last run's 至 30
    std::string depth;
  } cases[] = {
      {"hole sheet first", 31.5, true, true, "31.5"},
      {"then the last layer", std::nullopt, true, true, "29"},
      {"then the last run", std::nullopt, false, true, "30"},
      {"the placeholder when the workbook knows none", std::nullopt, false, false, "500"},
  };
  for (const auto& c : cases) {
    WorkbookDraft draft = small_hole();
    draft.set_hole_row(1, "拟编", CellValue::text("李明"));
    if (c.sheet_depth) draft.set_hole_row(2, "终孔孔深", CellValue::number(*c.sheet_depth));
    if (!c.layer) draft.set(2, 2, 2, {});
    if (!c.run) draft.set(1, 2, 2, {}), draft.set(1, 2, 3, {});
    CommandInputs inputs;
    fill_from_workbook(inputs, draft.build());
    EXPECT_EQ(inputs.frame.depth, c.depth) << c.name;
    EXPECT_EQ(inputs.sign_off.depth, c.depth) << c.name;
    EXPECT_EQ(inputs.depth_tables.depth, c.depth) << c.name;
  }
}

TEST(HoleSheet, LabelsFillEveryFieldThatTakesThemWhereverTheSheetStands) {
  WorkbookDraft draft = small_hole();
  draft.set_hole_row(1, "矿区名称及钻孔编号", CellValue::text("东矿段ZK7"));
  draft.set_hole_row(2, "  X ", CellValue::number(3712458.25));
  draft.set_hole_row(3, "比例尺", CellValue::text("1：500"));
  draft.set_hole_row(4, "审核", CellValue::text(""));  // an empty value keeps the default
  draft.set_hole_row(5, "备注", CellValue::text("不用"));
  const Workbook workbook = draft.build();
  ASSERT_EQ(workbook.sheet_count(), 3);  // the hole sheet takes no number among the others
  CommandInputs inputs;
  fill_from_workbook(inputs, workbook);
  EXPECT_EQ(inputs.frame.title, "东矿段ZK7");
  EXPECT_EQ(inputs.sign_off.cell(2), "东矿段ZK7");
  EXPECT_EQ(inputs.frame.x, "3712458.25");
  EXPECT_EQ(inputs.scale.denominator, 500);
  EXPECT_EQ(inputs.sign_off.cell(kScaleCell), "1：500");
  EXPECT_EQ(inputs.sign_off.cell(8), "***");
}

TEST(HoleSheet, ValuesNoCommandCanUseNameTheirCell) {
  const struct {
    const char* label;
    CellValue value;
    std::string message;
  } cases[] = {
      {"比例尺", CellValue::text("1:300"), "：比例尺“1:300”不是本图的深度比例尺，应为 1:100、1:200 或 1:500"},
      {"终孔孔深", CellValue::text("约350米"), "：终孔孔深“约350米”不是数字"},
      {"开孔日期", CellValue::error("#REF!"), "：公式结果为错误值 #REF!"},
  };
  for (const auto& c : cases) {
    WorkbookDraft draft = small_hole();
    draft.set_hole_row(3, c.label, c.value);
    CommandInputs inputs;
    try {
      fill_from_workbook(inputs, draft.build());
      ADD_FAILURE() << c.label;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "钻孔工作簿 孔.xls，工作表“钻孔信息”，第3行，B列" + c.message);
    }
  }
}

TEST(HoleSheet, CheckNamesUnknownLabelsBadValuesAndDisagreeingDepths) {
  WorkbookDraft draft = small_hole();
  draft.set(2, 2, 2, CellValue::number(30));  // the last layer agrees with the runs
  draft.set_hole_row(1, "钻机型号", CellValue::text("XY-4"));
  draft.set_hole_row(2, "终孔孔深", CellValue::number(30.004));  // within the tolerance
  draft.set_hole_row(3, "倾角", CellValue::no_result());
  draft.set_hole_row(4, "比例尺", CellValue::text("1:250"));
  const std::vector<Finding> expected = {
      {kHoleSheet, 1, 1, "\"钻机型号\"", "“钻机型号”不是钻孔信息表的标签，本行不会用到", Severity::Warning},
      {kHoleSheet, 3, 2, "（公式，无计算结果）", "倾角：公式没有保存计算结果，请用 Excel、WPS 或 LibreOffice 打开并保存后再试",
       Severity::Error},
      {kHoleSheet, 4, 2, "\"1:250\"", "比例尺应为 1:100、1:200 或 1:500", Severity::Error},
  };
  EXPECT_EQ(hole_sheet_findings(draft.build()), expected);

  draft.set_hole_row(2, "终孔孔深", CellValue::number(31));
  draft.set(2, 2, 2, CellValue::number(29.5));
  draft.set_hole_row(3, "倾角", CellValue::number(85));
  draft.set_hole_row(4, "比例尺", CellValue::text("1:200"));
  const std::vector<Finding> depths = {
      {kHoleSheet, 1, 1, "\"钻机型号\"", "“钻机型号”不是钻孔信息表的标签，本行不会用到", Severity::Warning},
      {kHoleSheet, 2, 2, "31", "终孔孔深 31 与最后一个回次的至（30）不一致", Severity::Warning},
      {kHoleSheet, 2, 2, "31", "终孔孔深 31 与最后一层的孔深（29.5）不一致", Severity::Warning},
  };
  EXPECT_EQ(hole_sheet_findings(draft.build()), depths);

  // a final depth that no scale can draw within the drawing's range
  draft.set_hole_row(2, "终孔孔深", CellValue::number(2.5e6));
  EXPECT_EQ(hole_sheet_findings(draft.build())[1],
            (Finding{kHoleSheet, 2, 2, "2500000", "终孔孔深太大，图上无法画出", Severity::Error}));
}

}  // namespace
}  // namespace zelmar
