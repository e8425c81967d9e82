#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding.h"

namespace zelmar {

/// The width of UTF-8 text in terminal cells (CJK characters take two).
std::size_t display_width(std::string_view text);

/// The most characters the table and the check window show of a cell's content, and of a
/// finding's sentence (which no sentence of the check's own reaches; one that quotes a long cell
/// may).
inline constexpr std::size_t kShownCellCharacters = 60;
inline constexpr std::size_t kShownMessageCharacters = 1000;

/// Text as a cell of the report shows it: as it stands up to `characters` characters (code
/// points of UTF-8); a longer one cut after its first `characters` and followed by "…（共 N 字）",
/// N its full length in characters.
std::string cut_cell(std::string_view text, std::size_t characters = kShownCellCharacters);

/// One line of the report: a finding, with the rows (sorted, each once) of every finding that
/// differs from it only by its row: the same sheet, column, content, severity and sentence.
struct FindingLine {
  const Finding* finding;
  std::vector<int> rows;
};
/// The findings as lines of the report, in the order of each line's first finding.
std::vector<FindingLine> finding_lines(const std::vector<Finding>& findings);
/// The rows of a line, sorted and each once: "12"; "3–5、9（共 4 行）"; beyond three runs of
/// rows "3–5、9、12–20…（共 187 行）".
std::string rows_label(const std::vector<int>& rows);

/// Lines of cells as a table: every cell but a line's last padded with blanks to its column's
/// widest (in terminal cells, display_width) and two more; each line ends in "\n".
std::string aligned_table(const std::vector<std::vector<std::string>>& lines);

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
/// database 数据表 and its lines), one line a finding, findings that differ only by their row in
/// one line (finding_lines), content and sentence cut (cut_cell), then the line of totals (of
/// findings, not lines). With no findings only the line of totals. Each line ends in "\n".
std::string format_findings_table(std::string_view workbook, const std::vector<Finding>& findings);

/// The findings as one JSON object: workbook, errors, warnings and the list of findings, each
/// with sheet, row, column (letter), heading, content (as in the table), severity ("error",
/// "warning") and message; for a hole of a database table, line and heading instead of sheet,
/// row, column and heading.
std::string format_findings_json(std::string_view workbook, const std::vector<Finding>& findings);

}  // namespace zelmar
