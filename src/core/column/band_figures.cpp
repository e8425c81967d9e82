#include <algorithm>

#include "core/chart/chart_layout.h"
#include "core/column/cell_rules.h"
#include "core/column/workbook_commands.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"

namespace zelmar {

void write_band_figures(Band band, const ExchangeFile& file, const Workbook& workbook, const DepthScale& scale,
                        OutputBatch& batch, bool fit_figures) {
  const SheetKind kind = sheet_of(band);
  const int sheet = static_cast<int>(kind);
  const int depth_column = column_of(kind, Role::To);
  struct Placed {
    ExchangeValue x;
    int column;
    Pattern pattern;
    TextStyle style;
    bool single_y;
    double x_at;
    double right;
  };
  std::vector<Placed> placed;
  for (const ChartColumn& c : chart_columns()) {
    if (c.band != band || !c.figure) continue;
    const Figure& f = *c.figure;
    if (schema_row(kind, f.source).column == 0) continue;  // found by heading: the analysis results
    const int column = column_of(kind, f.source);
    placed.push_back({whole_or_real(f.x), column, schema_column(sheet, column)->pattern,
                      fixed_style(f.size, f.size, 0), f.single_y, f.x, c.right});
  }
  const bool single = std::any_of(placed.begin(), placed.end(), [](const Placed& p) { return p.single_y; });
  ExchangeWriter writer(batch);
  writer.open(file);
  const int last = workbook.sheet(sheet).last_row();
  for (int row = 2; row <= last; ++row) {
    const ExchangeValue y = depth_y(workbook, sheet, row, depth_column, scale, single);
    const ExchangeValue y_single = ExchangeValue::single(static_cast<float>(y.number()));
    for (const Placed& p : placed) {
      ExchangeValue text = figure_value(used_cell(workbook, sheet, row, p.column), p.pattern);
      const TextStyle style = fitted_style(p.style, p.x_at, p.right, text, fit_figures);
      writer.write_annotation(annotation(p.x, p.single_y ? y_single : y, 1, std::move(text), style));
    }
  }
  writer.close();
}

}  // namespace zelmar
