#include "core/sheets/column_text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/base/numbers.h"
#include "core/base/utf8.h"
#include "core/chart/text_width.h"
#include "core/column/cell_rules.h"
#include "core/base/error.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/workbook.h"

namespace zelmar {

bool fits(double left, double right, std::string_view text) {
  return text_width(text, kTextHeight) <= right - left - 2 * kRuleMargin + 1e-9;
}

AnnotationRecord centred_text(double left, double right, double foot, std::string text) {
  const double room = right - left - 2 * kRuleMargin;
  const double wide = text_width(text, kTextHeight);
  const double x = wide <= room ? (left + right) / 2 - wide / 2 : left + kRuleMargin;
  const TextStyle style = fitted_style(standard_text_style(), x, right - kRuleMargin, std::string_view(text), true);
  return annotation(coordinate(x), coordinate(foot), 1, ExchangeValue::text(std::move(text)), style);
}

AnnotationRecord left_text(double left, double right, double foot, std::string text) {
  const double x = left + kRuleMargin;
  const TextStyle style = fitted_style(standard_text_style(), x, right - kRuleMargin, std::string_view(text), true);
  return annotation(coordinate(x), coordinate(foot), 1, ExchangeValue::text(std::move(text)), style);
}

std::vector<AnnotationRecord> stacked_text(double left, double right, double foot, std::string_view text) {
  std::vector<AnnotationRecord> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    next_code_point(text, i);
    out.push_back(centred_text(left, right, foot, std::string(text.substr(start, i - start))));
    foot -= kStackPitch;
  }
  return out;
}

TextBox text_box(const AnnotationRecord& record) {
  const double x = record[0].number(), y = record[1].number();
  const double height = record[5].number(), width = record[6].number(), spacing = record[7].number();
  const std::string text = record[kTextField].kind() == ExchangeValue::Kind::Text ? record[kTextField].as_text()
                                                                                   : record[kTextField].written();
  return {x, y, x + text_width(text, width, spacing), y + height};
}

std::vector<LineSegment> clear_of(const LineSegment& line, std::span<const TextBox> boxes, double margin) {
  const double dx = line.x2 - line.x1, dy = line.y2 - line.y1, length = std::hypot(dx, dy);
  constexpr double kTouch = 1e-6;  // a line that only touches a box's corner or edge goes on
  // the stretches of the line's parameter t (0 … 1) inside each box, by Liang and Barsky
  std::vector<std::pair<double, double>> inside;
  for (const TextBox& b : boxes) {
    double t0 = 0, t1 = 1;
    bool crosses = true;
    for (const auto& [p, q] : {std::pair{-dx, line.x1 - (b.left - margin)}, std::pair{dx, b.right + margin - line.x1},
                              std::pair{-dy, line.y1 - (b.bottom - margin)}, std::pair{dy, b.top + margin - line.y1}}) {
      if (p == 0) {
        if (q <= 0) crosses = false;
        continue;
      }
      const double t = q / p;
      if (p < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    if (crosses && (t1 - t0) * length > kTouch) inside.emplace_back(t0, t1);
  }
  std::sort(inside.begin(), inside.end());
  std::vector<LineSegment> out;
  const auto piece = [&](double from, double to) {
    if ((to - from) * length > kTouch)
      out.push_back({line.x1 + dx * from, line.y1 + dy * from, line.x1 + dx * to, line.y1 + dy * to});
  };
  double at = 0;
  for (const auto& [from, to] : inside) {
    if (from > at) piece(at, from);
    at = std::max(at, to);
  }
  if (at < 1) piece(at, 1);
  return out;
}

void write_line(ExchangeWriter& writer, double pen, const LineSegment& l) {
  writer.write_segment(ExchangeValue::real(pen), coordinate(l.x1), coordinate(l.y1), coordinate(l.x2), coordinate(l.y2),
                       coordinate(std::hypot(l.x2 - l.x1, l.y2 - l.y1)));
}

LineSegment depth_tick(const ChartColumn& column, double y) { return {column.left, y, column.left + kTickLength, y}; }

bool clear_of_tick(const ChartColumn& column, std::string_view text) {
  return (column.left + column.right) / 2 - text_width(text, kTextHeight) / 2 >=
         column.left + kTickLength + kTextClearance - 1e-9;
}

std::vector<AnnotationRecord> ticked_lines(const ChartColumn& column, double y, std::span<const std::string> lines) {
  std::vector<AnnotationRecord> out;
  if (lines.size() == 1 && clear_of_tick(column, lines[0])) {
    out.push_back(centred_text(column.left, column.right, foot_at_middle(y), lines[0]));
    return out;
  }
  const double gap = kStackPitch - kTextHeight;
  double foot = lines.size() == 1 ? y - gap / 2 - kTextHeight : y + gap / 2;
  for (const std::string& line : lines) {
    out.push_back(centred_text(column.left, column.right, foot, line));
    foot -= kStackPitch;
  }
  return out;
}

SheetTable sheet_to_draw(const Workbook& workbook, NamedSheet id) {
  auto table = SheetTable::find(workbook, id);
  if (!table) throw std::logic_error("a sheet's command without its sheet");
  if (const std::string problem = table->problem(); !problem.empty())
    throw Error(sheet_place(workbook, table->sheet()) + "：" + problem, cell_error_place(workbook, table->sheet(), 1, 0));
  return std::move(*table);
}

}  // namespace zelmar
