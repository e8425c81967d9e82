#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/workbook/resolved_columns.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

using testing::WorkbookDraft;

TEST(HeadingKey, DropsBlanksAndAUnitInBrackets) {
  const std::pair<const char*, const char*> cases[] = {
      {"Mo(%)", "Mo"},          {"Mo（%）", "Mo"},  {"  WO3 (%) ", "WO3"}, {"\u3000岩性\u3000", "岩性"},
      {"Cu(g/t)", "Cu"},        {"(%)", "(%)"},     {"岩矿芯描述", "岩矿芯描述"}, {"", ""},
  };
  for (const auto& [heading, key] : cases) EXPECT_EQ(heading_key(heading), key) << heading;
}

/// The sample hole's headings on sheets 2 and 3, then more to the right.
WorkbookDraft draft_with(const std::vector<std::pair<int, std::string>>& layer_headings,
                         const std::vector<std::pair<int, std::string>>& sample_headings) {
  WorkbookDraft draft("井.xls");
  draft.set_row(2, 1, {CellValue::text("地层层位及代号"), CellValue::text("孔深"), CellValue::text("层厚度"),
                       CellValue::text("岩矿芯长"), CellValue::text("采取率")});
  draft.set_row(3, 1, {CellValue::text("描述"), CellValue::text("样品编号"), CellValue::text("自"), CellValue::text("至"),
                       CellValue::text("样长"), CellValue::text("岩心长"), CellValue::text("采取率")});
  static std::vector<std::string> keep;  // the draft keeps views of the texts
  for (const auto& [column, text] : layer_headings) draft.set(2, 1, column, CellValue::text(keep.emplace_back(text)));
  for (const auto& [column, text] : sample_headings) draft.set(3, 1, column, CellValue::text(keep.emplace_back(text)));
  return draft;
}

TEST(ResolvedColumns, FindsEachRoleByAnyOfItsHeadingsRightOfTheFixedColumns) {
  const Workbook wb = draft_with({{7, "岩石名称"}, {9, " 岩芯描述 "}},
                                 {{8, "矿体号"}, {10, "送样号"}, {11, "Mo(%)"}, {12, "WO3（%）"}, {14, "Cu"}});
  const ResolvedColumns columns(wb);
  ASSERT_TRUE(columns.find(SheetKind::Layers, Role::Lithology));
  EXPECT_EQ(columns.find(SheetKind::Layers, Role::Lithology)->column, 7);
  EXPECT_EQ(columns.find(SheetKind::Layers, Role::Description)->column, 9);
  EXPECT_EQ(columns.find(SheetKind::Samples, Role::OreBody)->column, 8);
  EXPECT_EQ(columns.find(SheetKind::Samples, Role::Analysis)->column, 10);
  // "描述" in column A of sheet 3 is left of the fixed columns: not searched
  EXPECT_EQ(columns.find(SheetKind::Samples, Role::Description), nullptr);
  std::vector<std::pair<int, std::string>> grades;
  for (const FoundColumn& g : columns.grades()) grades.emplace_back(g.column, g.heading);
  EXPECT_EQ(grades, (std::vector<std::pair<int, std::string>>{{11, "Mo"}, {12, "WO3"}, {14, "Cu"}}));
  EXPECT_TRUE(columns.extra_grades().empty());
}

TEST(ResolvedColumns, TheLayersSheetHasNoGradesAndAWorkbookWithoutHeadingsNothing) {
  const ResolvedColumns columns(draft_with({{6, "Mo"}}, {}));
  EXPECT_TRUE(columns.grades().empty());
  EXPECT_EQ(columns.find(SheetKind::Layers, Role::Lithology), nullptr);
  EXPECT_NO_THROW(ResolvedColumns(WorkbookDraft("两页.xls", 2).build()));
}

TEST(ResolvedColumns, GradesBeyondTheFifthAreKeptApart) {
  const ResolvedColumns columns(
      draft_with({}, {{8, "Mo"}, {9, "WO3"}, {10, "Cu"}, {11, "Pb"}, {12, "Zn"}, {13, "Ag"}, {14, "Au"}}));
  ASSERT_EQ(columns.grades().size(), 5u);
  EXPECT_EQ(columns.grades().back().heading, "Zn");
  ASSERT_EQ(columns.extra_grades().size(), 2u);
  EXPECT_EQ(columns.extra_grades()[0].column, 13);
}

TEST(ResolvedColumns, TwoColumnsOfOneRoleAreAnErrorNamingBoth) {
  const struct {
    Workbook workbook;
    const char* message;
  } cases[] = {
      {draft_with({{6, "岩性"}, {8, "岩性名称(岩石)"}}, {}),
       "钻孔工作簿 井.xls，第2个工作表（分层）：F列（岩性）和H列（岩性名称）都是岩性列，请只保留其中一列"},
      {draft_with({}, {{8, "分析编号"}, {9, "Mo"}, {10, "化验编号"}}),
       "钻孔工作簿 井.xls，第3个工作表（样品）：H列（分析编号）和J列（化验编号）都是分析编号列，请只保留其中一列"},
  };
  for (const auto& c : cases) {
    try {
      ResolvedColumns columns(c.workbook);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace zelmar
