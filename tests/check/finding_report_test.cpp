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
