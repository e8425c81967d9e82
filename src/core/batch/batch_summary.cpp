#include "core/batch/batch_summary.h"

#include <array>
#include <vector>

#include "core/check/finding_report.h"
#include "core/exchange/disk_folder.h"

namespace zelmar {
namespace {

constexpr std::size_t kColumns = 8;
using Line = std::array<std::string, kColumns>;

std::string count_text(int n) { return n < 0 ? "—" : std::to_string(n); }

std::string findings_text(const HoleResult& hole) {
  if (hole.errors < 0) return "—";
  if (hole.errors == 0 && hole.warnings == 0) return "无";
  return std::to_string(hole.errors) + " 个错误、" + std::to_string(hole.warnings) + " 个警告";
}

std::vector<Line> lines_of(const BatchReport& report) {
  std::vector<Line> lines{{"钻孔", "终孔孔深", "回次", "分层", "样品", "检查", "状态", "说明"}};
  for (const HoleResult& h : report.holes)
    lines.push_back({h.name, h.depth.empty() ? "—" : h.depth, count_text(h.runs), count_text(h.layers),
                     count_text(h.samples), findings_text(h), std::string(status_name(h.status)), h.message});
  return lines;
}

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string summary_totals(const BatchReport& report) {
  std::string s = std::to_string(report.holes.size()) + " 个钻孔：";
  bool first = true;
  for (HoleStatus status : {HoleStatus::Made, HoleStatus::Blocked, HoleStatus::Failed, HoleStatus::CheckErrors,
                            HoleStatus::NotRun}) {
    const int n = report.count(status);
    if (n == 0 && !(status == HoleStatus::Made && report.holes.empty())) continue;
    s += (first ? "" : "，") + std::to_string(n) + " 个" + std::string(status_name(status));
    first = false;
  }
  return s;
}

std::string summary_table(const BatchReport& report) {
  const std::vector<Line> lines = lines_of(report);
  std::array<std::size_t, kColumns> widths{};
  for (const Line& line : lines)
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], display_width(line[c]));
  std::string out;
  for (const Line& line : lines) {
    std::string text;
    for (std::size_t c = 0; c + 1 < kColumns; ++c) text += line[c] + std::string(widths[c] - display_width(line[c]) + 2, ' ');
    text += line.back();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  }
  return out + summary_totals(report) + "\n";
}

std::string summary_csv(const BatchReport& report) {
  std::string out = "\xEF\xBB\xBF";
  for (const Line& line : lines_of(report)) {
    for (std::size_t c = 0; c < kColumns; ++c) out += (c ? "," : "") + csv_field(line[c]);
    out += "\r\n";
  }
  return out;
}

void write_summary(const BatchReport& report, const std::filesystem::path& out) {
  DiskFolder folder(out, {.own = [](std::string_view name) { return name == kSummaryFile; }});
  folder.commit({{std::string(kSummaryFile), summary_csv(report)}});
}

}  // namespace zelmar
