#include "core/column/grade_text.h"

#include <algorithm>
#include <string_view>

#include "core/base/numbers.h"

namespace zelmar {
namespace {

/// What a laboratory writes for a grade it did not find or did not measure.
constexpr std::string_view kMarks[] = {"—", "——", "-", "--", "－", "/", "／", "未检出", "未检", "未测", "未分析",
                                       "痕量", "痕", "微量", "ND", "nd", "n.d."};
/// Below or above a limit: "<0.01", "＜0.01", "≤0.005", ">5".
constexpr std::string_view kLimits[] = {"<", "＜", "≤", "<=", ">", "＞", "≥", ">="};

bool is_mark(std::string_view text) {
  if (std::find(std::begin(kMarks), std::end(kMarks), text) != std::end(kMarks)) return true;
  for (std::string_view limit : kLimits)
    if (text.starts_with(limit) && read_decimal(text.substr(limit.size()))) return true;
  return false;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string grade_number(double value) {
  const std::string shortest = format_double(value);
  const auto point = shortest.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shortest.size() - point - 1);
  return format_fixed(value, std::min(decimals, 3));
}

std::optional<std::string> grade_text(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Empty: return std::string();
    case CellValue::Kind::Number:
    case CellValue::Kind::Boolean: return grade_number(cell.as_number());
    case CellValue::Kind::Text: {
      const std::string_view text = trimmed(cell.as_text());
      if (text.empty()) return std::string();
      if (const auto v = read_decimal(text)) return grade_number(*v);
      if (is_mark(text)) return std::string(text);
      return std::nullopt;
    }
    default: break;
  }
  return std::nullopt;
}

}  // namespace zelmar
