#include "core/check/finding_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "core/base/json_text.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

/// Code points a terminal shows two cells wide: CJK, Hangul, full-width forms.
constexpr std::pair<char32_t, char32_t> kWideRanges[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0xA4CF}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
    {0x20000, 0x3FFFD},
};

constexpr std::size_t kTableColumns = 6;
using TableLine = std::array<std::string, kTableColumns>;

}  // namespace

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    bool wide = false;
    for (const auto& [low, high] : kWideRanges) wide = wide || (cp >= low && cp <= high);
    width += wide ? 2 : 1;
    i += length;
  }
  return width;
}

std::string_view severity_name(Severity severity) { return severity == Severity::Error ? "错误" : "警告"; }

std::string column_label(int sheet, int column) {
  const std::string_view heading = column_heading(sheet, column);
  return column_letter(column) + (heading.empty() ? std::string() : "（" + std::string(heading) + "）");
}

FindingPlace finding_place(const Finding& f) {
  if (f.source) return {f.source->table, f.source->line, f.source->column_text()};
  return {sheet_label(f.sheet), f.row, column_label(f.sheet, f.column)};
}

std::string findings_summary(std::string_view workbook, const std::vector<Finding>& findings) {
  const std::string head = "钻孔工作簿 " + std::string(workbook) + "：";
  if (findings.empty()) return head + "未发现问题";
  const FindingCounts counts = count_findings(findings);
  return head + "共发现 " + std::to_string(counts.errors) + " 个错误、" + std::to_string(counts.warnings) + " 个警告";
}

std::string format_findings_table(std::string_view workbook, const std::vector<Finding>& findings) {
  std::string out;
  if (!findings.empty()) {
    std::vector<TableLine> lines{{findings.front().source ? "数据表" : "工作表", "行", "列", "内容", "级别", "问题"}};
    lines.reserve(findings.size() + 1);
    for (const Finding& f : findings) {
      const FindingPlace at = finding_place(f);
      lines.push_back({at.sheet, at.row > 0 ? std::to_string(at.row) : std::string(), at.column, f.content,
                       std::string(severity_name(f.severity)), f.message});
    }
    std::array<std::size_t, kTableColumns> widths{};
    for (const TableLine& line : lines)
      for (std::size_t c = 0; c < kTableColumns; ++c) widths[c] = std::max(widths[c], display_width(line[c]));
    for (const TableLine& line : lines) {
      for (std::size_t c = 0; c + 1 < kTableColumns; ++c)
        out += line[c] + std::string(widths[c] - display_width(line[c]) + 2, ' ');
      out += line.back() + "\n";
    }
  }
  return out + findings_summary(workbook, findings) + "\n";
}

std::string format_findings_json(std::string_view workbook, const std::vector<Finding>& findings) {
  const FindingCounts counts = count_findings(findings);
  std::string out = "{\n  \"workbook\": " + json_string(workbook) + ",\n  \"errors\": " + std::to_string(counts.errors) +
                    ",\n  \"warnings\": " + std::to_string(counts.warnings) + ",\n  \"findings\": [";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    out += std::string(i ? "," : "") + "\n    {";
    if (f.source)
      out += "\"table\": " + json_string(f.source->table) + ", \"line\": " + std::to_string(f.source->line) +
             ", \"heading\": " + json_string(f.source->heading);
    else
      out += "\"sheet\": " + std::to_string(f.sheet) + ", \"row\": " + std::to_string(f.row) +
             ", \"column\": " + json_string(column_letter(f.column)) + ", \"heading\": " +
             json_string(column_heading(f.sheet, f.column));
    out += ", \"content\": " +
           json_string(f.content) + ", \"severity\": " +
           json_string(f.severity == Severity::Error ? "error" : "warning") + ", \"message\": " +
           json_string(f.message) + "}";
  }
  return out + (findings.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace zelmar
