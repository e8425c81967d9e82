#include "core/column/description_column.h"

#include <algorithm>

#include "core/chart/chart_layout.h"
#include "core/chart/text_wrap.h"
#include "core/column/cell_rules.h"
#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

constexpr double kMargin = 1;        // from each rule of the column
constexpr double kFirstLine = 4;     // the first line's foot below the layer's top
constexpr double kLinePitch = 4.5;   // from one line's foot to the next
constexpr double kCharWidth = 3;     // the standard text style

std::string cell_text(const CellValue& cell) {
  return cell.holds_number() ? format_double(cell.as_number()) : std::string(cell.as_text());
}

}  // namespace

std::vector<int> layout_descriptions(const Workbook& workbook, const FoundColumn& column, const DepthScale& scale,
                                     const std::function<void(const DescriptionLine&)>& line) {
  std::vector<int> overflowing_rows;
  DescriptionLine laid{};
  const int sheet = static_cast<int>(SheetKind::Layers);
  const int depth_column = column_of(SheetKind::Layers, Role::To);
  const ChartColumn& chart = chart_column(13);
  const double x = chart.left + kMargin;
  const double line_width = chart.right - chart.left - 2 * kMargin;
  double top = 0;
  double next_free = 0;  // the highest foot the next line may have
  const int last = workbook.sheet(sheet).last_row();
  for (int row = workbook.sheet(sheet).first_data_row(); row <= last; ++row) {
    const double bottom = depth_y(workbook, sheet, row, depth_column, scale).number();
    std::vector<std::string> lines =
        wrap_text(cell_text(used_cell(workbook, sheet, row, column.column)), line_width, kCharWidth);
    double y = std::min(top - kFirstLine, next_free);
    for (std::string& text : lines) {
      laid.x = x;
      laid.y = y;
      laid.text = std::move(text);
      line(laid);
      y -= kLinePitch;
    }
    if (!lines.empty()) {
      next_free = y;
      if (y + kLinePitch < bottom - kRoundingSlack) overflowing_rows.push_back(row);
    }
    top = bottom;
  }
  return overflowing_rows;
}

void render_descriptions(const Workbook& workbook, const FoundColumn& column, const DepthScale& scale,
                         OutputBatch& batch) {
  ExchangeWriter writer(batch);
  writer.open(files::kDescriptions);
  layout_descriptions(workbook, column, scale, [&](const DescriptionLine& line) {
    writer.write_annotation(annotation(ExchangeValue::real(line.x), ExchangeValue::real(line.y), 1,
                                       ExchangeValue::text(line.text)));
  });
  writer.close();
}

}  // namespace zelmar
