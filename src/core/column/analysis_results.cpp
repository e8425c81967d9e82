#include "core/column/analysis_results.h"

#include <vector>

#include "core/chart/chart_layout.h"
#include "core/column/band_layout.h"
#include "core/column/cell_rules.h"
#include "core/column/grade_text.h"
#include "core/base/error.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/output_batch.h"
#include "core/exchange/fixed_records.h"
#include "core/base/numbers.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace {

/// A chart column and the workbook column it shows.
struct Placed {
  ExchangeValue x;
  const FoundColumn* column;
  double x_at;
  double right;
};

std::vector<Placed> placed_columns(const ResolvedColumns& columns) {
  std::vector<Placed> placed;
  for (const ChartColumn& c : chart_columns()) {
    if (!c.figure) continue;
    const Figure& f = *c.figure;
    const FoundColumn* found = nullptr;
    if (f.source == Role::Grade) {
      if (static_cast<std::size_t>(f.grade) <= columns.grades().size())
        found = &columns.grades()[static_cast<std::size_t>(f.grade - 1)];
    } else if (f.source == Role::OreBody || f.source == Role::Analysis) {
      found = columns.find(SheetKind::Samples, f.source);
    }
    if (found) placed.push_back({whole_or_real(f.x), found, f.x, c.right});
  }
  return placed;
}

}  // namespace

bool has_analysis_columns(const ResolvedColumns& columns) {
  return !columns.grades().empty() || columns.find(SheetKind::Samples, Role::OreBody) ||
         columns.find(SheetKind::Samples, Role::Analysis);
}

void render_analysis_results(const Workbook& workbook, const ResolvedColumns& columns, const DepthScale& scale,
                             OutputBatch& batch, bool fit_figures, const BandLayout* layout) {
  const int sheet = static_cast<int>(SheetKind::Samples);
  const int depth_column = column_of(SheetKind::Samples, Role::To);
  const std::vector<Placed> placed = placed_columns(columns);
  ExchangeWriter writer(batch);
  writer.open(files::kAnalyses);
  const int last = workbook.sheet(sheet).last_row();
  for (int row = workbook.sheet(sheet).first_data_row(); row <= last; ++row) {
    const ExchangeValue at_depth = depth_y(workbook, sheet, row, depth_column, scale);
    const double shift = layout ? layout->shift(row) : 0;
    const ExchangeValue y = shift == 0 ? at_depth : coordinate(at_depth.number() + shift);
    const bool written = !(layout && layout->left_out(row));  // its cells are judged all the same
    for (const Placed& p : placed) {
      const CellValue cell = used_cell(workbook, sheet, row, p.column->column);
      std::string text;
      if (p.column->role == Role::Grade) {
        const auto grade = grade_text(cell);
        if (!grade)
          throw Error(cell_place(workbook, sheet, row, p.column->column, p.column->heading) + "：" + cell.shown() +
                          " 不是数字，也不是“<0.01”“—”“未检出”这样的常用记法，无法写入品位",
                      cell_error_place(workbook, sheet, row, p.column->column));
        text = *grade;
      } else {
        text = cell.holds_number() ? format_double(cell.as_number()) : std::string(cell.as_text());
      }
      if (text.empty() || !written) continue;
      ExchangeValue value = ExchangeValue::text(std::move(text));
      const TextStyle style = fitted_style(layout && layout->height() < kStandardTextHeight
                                               ? fixed_style(layout->height(), layout->height(), 0)
                                               : standard_text_style(),
                                           p.x_at, p.right, value, fit_figures);
      writer.write_annotation(annotation(p.x, y, 1, std::move(value), style));
    }
  }
  writer.close();
  if (layout)
    if (std::string notice = layout->notice(); !notice.empty()) batch.add_notice(std::move(notice));
}

}  // namespace zelmar
