#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check/finding_report.h"

namespace zelmar {
namespace {

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

const std::vector<Finding> kTwo = {
    {1, 4, 5, "3.9", "岩矿芯长大于进尺（3）", Severity::Error},
    {3, 12, 2, "\"H1\"", "样品编号与第2行重复", Severity::Warning},
};

TEST(FindingReport, TableAlignsWideCharactersByTheirWidth) {
  // widths: 第1个工作表（回次） 19, E（岩矿芯长） 13; two spaces between columns
  const std::string expected =
      "工作表" + spaces(15) + "行  列" + spaces(13) + "内容  级别  问题\n" +
      "第1个工作表（回次）  4   E（岩矿芯长）  3.9   错误  岩矿芯长大于进尺（3）\n" +
      "第3个工作表（样品）  12  B（样品编号）  \"H1\"  警告  样品编号与第2行重复\n" +
      "钻孔工作簿 /d/bb.xls：共发现 1 个错误、1 个警告\n";
  EXPECT_EQ(format_findings_table("/d/bb.xls", kTwo), expected);
}

std::string repeated(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(FindingReport, ALongCellIsCutAfterItsSixtiethCharacter) {
  const struct Case {
    std::string cell;
    std::string shown;
  } cases[] = {
      {"", ""},
      {repeated("x", 60), repeated("x", 60)},
      {repeated("x", 61), repeated("x", 60) + "…（共 61 字）"},
      {repeated("岩", 60), repeated("岩", 60)},  // 180 bytes
      {repeated("岩", 61), repeated("岩", 60) + "…（共 61 字）"},
      {"\"" + repeated("长", 98) + "\"", "\"" + repeated("长", 59) + "…（共 100 字）"},  // as the content shows a text
      {repeated("a岩😀", 20) + "b", repeated("a岩😀", 20) + "…（共 61 字）"},  // one, three and four bytes
  };
  for (const Case& c : cases) EXPECT_EQ(cut_cell(c.cell), c.shown) << c.cell;
  EXPECT_EQ(cut_cell("岩石名称", 2), "岩石…（共 4 字）");
}

TEST(FindingReport, TableCutsALongCellAndAlignsByWhatItShows) {
  const std::vector<Finding> findings = {
      {1, 4, 4, "\"" + repeated("x", 100'000) + "\"", "进尺不是数字", Severity::Error},
      {1, 5, 6, "95", "采取率应为 90.00", Severity::Error},
  };
  const std::string cut = "\"" + repeated("x", 59) + "…（共 100002 字）";  // 77 wide
  const std::string expected =
      "工作表" + spaces(15) + "行  列" + spaces(11) + "内容" + spaces(75) + "级别  问题\n" +
      "第1个工作表（回次）  4   D（进尺）    " + cut + "  错误  进尺不是数字\n" +
      "第1个工作表（回次）  5   F（采取率）  95" + spaces(75) + "  错误  采取率应为 90.00\n" +
      "钻孔工作簿 /d/bb.xls：共发现 2 个错误、0 个警告\n";
  EXPECT_EQ(format_findings_table("/d/bb.xls", findings), expected);
}

TEST(FindingReport, FindingsThatDifferOnlyByTheirRowAreOneLineWithTheRows) {
  const auto empty = [](int row, int column) { return Finding{1, row, column, "（空）", "采取率为空", Severity::Warning}; };
  const std::vector<Finding> findings = {
      empty(4, 6), empty(5, 6), {1, 5, 4, "3", "进尺应为 2.5（至 − 自）", Severity::Error}, empty(6, 6),
      {1, 7, 6, "（空）", "采取率为空", Severity::Error},  // another severity
      empty(9, 6), empty(9, 7),                              // another column
  };
  const std::string expected =
      "工作表" + spaces(15) + "行" + spaces(17) + "列" + spaces(11) + "内容    级别  问题\n" +
      "第1个工作表（回次）  4–6、9（共 4 行）  F（采取率）  （空）  警告  采取率为空\n" +
      "第1个工作表（回次）  5" + spaces(18) + "D（进尺）    3       错误  进尺应为 2.5（至 − 自）\n" +
      "第1个工作表（回次）  7" + spaces(18) + "F（采取率）  （空）  错误  采取率为空\n" +
      "第1个工作表（回次）  9" + spaces(18) + "G" + spaces(12) + "（空）  警告  采取率为空\n" +
      "钻孔工作簿 /d/bb.xls：共发现 2 个错误、5 个警告\n";
  EXPECT_EQ(format_findings_table("/d/bb.xls", findings), expected);
  // the content counts too: a figure that differs keeps its own line
  const std::vector<Finding> figures = {{1, 4, 6, "95", "采取率应为 90.00", Severity::Error},
                                        {1, 5, 6, "96", "采取率应为 90.00", Severity::Error}};
  EXPECT_EQ(finding_lines(figures).size(), 2u);
}

TEST(FindingReport, RowsOfALineAreRunsAndTheirCount) {
  const struct Case {
    std::vector<int> rows;
    const char* label;
  } cases[] = {
      {{12}, "12"},
      {{3, 4}, "3–4（共 2 行）"},
      {{3, 5, 7}, "3、5、7（共 3 行）"},
      {{3, 4, 5, 9}, "3–5、9（共 4 行）"},
      {{3, 4, 5, 9, 12, 13, 20, 21, 22}, "3–5、9、12–13…（共 9 行）"},
  };
  for (const Case& c : cases) EXPECT_EQ(rows_label(c.rows), c.label);
  // 187 rows of one finding, in any order and one of them twice, are one line of 187 rows
  std::vector<Finding> many;
  for (int row = 190; row >= 2; --row)
    if (row < 150 || row > 152) many.push_back({2, row, 6, "\"黑云母岩\"", "岩性没有对应的花纹", Severity::Warning});
  many.push_back(many.front());
  const std::vector<FindingLine> lines = finding_lines(many);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(rows_label(lines[0].rows), "2–149、153–190（共 186 行）");
}

TEST(FindingReport, NothingFoundIsOneLine) {
  EXPECT_EQ(format_findings_table("/d/bb.xls", {}), "钻孔工作簿 /d/bb.xls：未发现问题\n");
  EXPECT_EQ(format_findings_json("/d/bb.xls", {}),
            "{\n  \"workbook\": \"/d/bb.xls\",\n  \"errors\": 0,\n  \"warnings\": 0,\n  \"findings\": []\n}\n");
}

TEST(FindingReport, JsonEscapesWhatTheCellsHold) {
  std::vector<Finding> findings = kTwo;
  findings[1].content = "\"a\"b\\c\nd\te\x01\"";
  const std::string expected = R"({
  "workbook": "D:\\temp\\bb.xls",
  "errors": 1,
  "warnings": 1,
  "findings": [
    {"sheet": 1, "row": 4, "column": "E", "heading": "岩矿芯长", "content": "3.9", "severity": "error", "message": "岩矿芯长大于进尺（3）"},
    {"sheet": 3, "row": 12, "column": "B", "heading": "样品编号", "content": "\"a\"b\\c\nd\te\u0001\"", "severity": "warning", "message": "样品编号与第2行重复"}
  ]
}
)";
  EXPECT_EQ(format_findings_json("D:\\temp\\bb.xls", findings), expected);
}

}  // namespace
}  // namespace zelmar
