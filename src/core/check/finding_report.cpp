#include "core/check/finding_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/base/json_text.h"
#include "core/base/utf8.h"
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


}  // namespace

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {  // most of a table's text
      ++width;
      ++i;
      continue;
    }
    const char32_t cp = next_code_point(text, i);
    bool wide = false;
    for (const auto& [low, high] : kWideRanges) wide = wide || (cp >= low && cp <= high);
    width += wide ? 2 : 1;
  }
  return width;
}

std::string cut_cell(std::string_view text, std::size_t characters) {
  if (text.size() <= characters) return std::string(text);  // no more characters than bytes
  std::size_t count = 0, cut = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    if (count == characters) cut = i;
    next_code_point(text, i);
  }
  if (count <= characters) return std::string(text);
  return std::string(text.substr(0, cut)) + "…（共 " + std::to_string(count) + " 字）";
}

std::vector<FindingLine> finding_lines(const std::vector<Finding>& findings) {
  // what a finding is apart from its row
  using Key = std::tuple<int, int, Severity, std::string_view, std::string_view>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = std::hash<std::string_view>()(std::get<3>(k));
      for (const std::size_t piece : {std::hash<std::string_view>()(std::get<4>(k)), std::size_t(std::get<0>(k)),
                                     std::size_t(std::get<1>(k)), std::size_t(std::get<2>(k))})
        h ^= piece + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2);
      return h;
    }
  };
  std::vector<FindingLine> lines;
  std::unordered_map<Key, std::size_t, KeyHash> line_of;
  line_of.reserve(findings.size());
  for (const Finding& f : findings) {
    const auto [at, fresh] = line_of.try_emplace(Key{f.sheet, f.column, f.severity, f.content, f.message}, lines.size());
    if (fresh) lines.push_back({&f, {}});
    // a hole of a database is said by its tables' lines; a finding of no row names none
    const int row = f.source ? f.source->line : f.row;
    if (row > 0) lines[at->second].rows.push_back(row);
  }
  for (FindingLine& line : lines) {
    std::sort(line.rows.begin(), line.rows.end());
    line.rows.erase(std::unique(line.rows.begin(), line.rows.end()), line.rows.end());
  }
  return lines;
}

std::string rows_label(const std::vector<int>& rows) {
  constexpr int kRunsListed = 3;
  std::string out;
  int runs = 0;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t last = i;
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
    if (runs == kRunsListed) {
      out += "…";
      break;
    }
    out += (runs++ ? "、" : "") + std::to_string(rows[i]) + (last > i ? "–" + std::to_string(rows[last]) : "");
    i = last + 1;
  }
  return rows.size() > 1 ? out + "（共 " + std::to_string(rows.size()) + " 行）" : out;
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

std::string aligned_table(const std::vector<std::vector<std::string>>& lines) {
  std::vector<std::size_t> widths;
  for (const auto& line : lines)
    for (std::size_t c = 0; c + 1 < line.size(); ++c) {
      if (widths.size() <= c) widths.resize(c + 1);
      widths[c] = std::max(widths[c], display_width(line[c]));
    }
  std::string out;
  for (const auto& line : lines) {
    for (std::size_t c = 0; c < line.size(); ++c) {
      out += line[c];
      if (c + 1 < line.size()) out.append(widths[c] - display_width(line[c]) + 2, ' ');
    }
    out += "\n";
  }
  return out;
}

std::string format_findings_table(std::string_view workbook, const std::vector<Finding>& findings) {
  std::string out;
  if (!findings.empty()) {
    std::vector<std::vector<std::string>> lines{{findings.front().source ? "数据表" : "工作表", "行", "列", "内容", "级别", "问题"}};
    for (const FindingLine& line : finding_lines(findings)) {
      const Finding& f = *line.finding;
      const FindingPlace at = finding_place(f);
      lines.push_back({at.sheet, rows_label(line.rows), at.column, cut_cell(f.content),
                       std::string(severity_name(f.severity)), cut_cell(f.message, kShownMessageCharacters)});
    }
    out = aligned_table(lines);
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
