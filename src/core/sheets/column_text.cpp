#include "core/sheets/column_text.h"

#include <cmath>
#include <stdexcept>

#include "core/chart/text_width.h"
#include "core/column/cell_rules.h"
#include "core/error.h"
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

SheetTable sheet_to_draw(const Workbook& workbook, NamedSheet id) {
  auto table = SheetTable::find(workbook, id);
  if (!table) throw std::logic_error("a sheet's command without its sheet");
  if (const std::string problem = table->problem(); !problem.empty())
    throw Error(sheet_place(workbook, table->sheet()) + "：" + problem, cell_error_place(workbook, table->sheet(), 1, 0));
  return std::move(*table);
}

}  // namespace zelmar
