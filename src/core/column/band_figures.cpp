#include <algorithm>

#include "core/chart/chart_layout.h"
#include "core/column/band_layout.h"
#include "core/column/cell_rules.h"
#include "core/column/workbook_commands.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/output_batch.h"
#include "core/exchange/fixed_records.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

/// The room between a fitted figure and its column's left rule (the sample number's column 16
/// has its figures on the rule, where "H19" reads as "-I19").
constexpr double kFittedRuleGap = 1.2;

}  // namespace

void write_band_figures(Band band, const ExchangeFile& file, const Workbook& workbook, const DepthScale& scale,
                        OutputBatch& batch, bool fit_figures, const BandLayout* layout) {
  const SheetKind kind = sheet_of(band);
  const int sheet = static_cast<int>(kind);
  const int depth_column = column_of(kind, Role::To);
  struct Placed {
    std::string x;  // as it stands in the row
    int column;
    Pattern pattern;
    TextStyle style;
    RecordTail tail;  // of `style`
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
    const double size = layout ? std::min(f.size, layout->height()) : f.size;
    const TextStyle style = fixed_style(size, size, 0);
    // a figure that is fitted keeps a gap from its column's left rule, as most figures stand
    const double x = fit_figures ? std::max(f.x, c.left + kFittedRuleGap) : f.x;
    placed.push_back({whole_or_real(x).written(), column, schema_column(sheet, column)->pattern, style,
                      RecordTail(style), f.single_y, x, c.right});
  }
  const bool single = std::any_of(placed.begin(), placed.end(), [](const Placed& p) { return p.single_y; });
  ExchangeWriter writer(batch);
  writer.open(file);
  const int last = workbook.sheet(sheet).last_row();
  std::string y_text, y_single_text, text;  // kept from row to row, so that nothing is allocated
  RecordTail fitted;
  for (int row = workbook.sheet(sheet).first_data_row(); row <= last; ++row) {
    const ExchangeValue at_depth = depth_y(workbook, sheet, row, depth_column, scale);
    // a row moved off its depth stands where the layout puts it, to 0.0001
    const double shift = layout ? layout->shift(row) : 0;
    const ExchangeValue y = shift == 0 ? at_depth : coordinate(at_depth.number() + shift);
    const bool written = !(layout && layout->left_out(row));  // its cells are judged all the same
    y_text.clear();
    y.append_to(y_text);
    if (single) {
      y_single_text.clear();
      ExchangeValue::single(static_cast<float>(y.number())).append_to(y_single_text);
    }
    for (const Placed& p : placed) {
      const CellValue cell = used_cell(workbook, sheet, row, p.column);
      if (!written) continue;
      const std::string_view at_y = p.single_y ? y_single_text : y_text;
      // a figure that is fitted has a tail of its own
      auto tail = [&](const auto& shown) -> const RecordTail& {
        if (!fit_figures) return p.tail;
        fitted = RecordTail(fitted_style(p.style, p.x_at, p.right, shown, true));
        return fitted;
      };
      if (p.pattern == Pattern::AsHeld) {
        const ExchangeValue value = cell.to_exchange();
        writer.write_annotation(p.x, at_y, 1, value, tail(value));
        continue;
      }
      text.clear();
      append_pattern_text(text, cell, p.pattern == Pattern::Whole ? 0 : 2);
      writer.write_annotation(p.x, at_y, 1, std::string_view(text), tail(std::string_view(text)));
    }
  }
  writer.close();
  if (layout)
    if (std::string notice = layout->notice(); !notice.empty()) batch.add_notice(std::move(notice));
}

}  // namespace zelmar
