#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding.h"

namespace zelmar {

/// The width of UTF-8 text in terminal cells (CJK characters take two).
std::size_t display_width(std::string_view text);

/// "错误" or "警告".
std::string_view severity_name(Severity severity);
/// A column with its heading, for the reports: (1, 3) -> "C（至）".
std::string column_label(int sheet, int column);

/// Where a finding lies as the reports show it: the sheet, row and column ("C（至）") of the
/// workbook, or for a hole of a database its table, line and column ("“至”", "算出的“进尺”").
struct FindingPlace {
  std::string sheet;
  int row = 0;
  std::string column;
};
FindingPlace finding_place(const Finding& finding);

/// The one line of totals: "钻孔工作簿 PATH：未发现问题" or
/// "钻孔工作簿 PATH：共发现 2 个错误、1 个警告".
std::string findings_summary(std::string_view workbook, const std::vector<Finding>& findings);

/// The findings as a table in aligned columns (工作表, 行, 列, 内容, 级别, 问题; for a hole of a
/// database 数据表 and its lines), one line a finding, then the line of totals. With no findings only the line of totals. Each line ends
/// in "\n".
std::string format_findings_table(std::string_view workbook, const std::vector<Finding>& findings);

/// The findings as one JSON object: workbook, errors, warnings and the list of findings, each
/// with sheet, row, column (letter), heading, content (as in the table), severity ("error",
/// "warning") and message; for a hole of a database table, line and heading instead of sheet,
/// row, column and heading.
std::string format_findings_json(std::string_view workbook, const std::vector<Finding>& findings);

}  // namespace zelmar
