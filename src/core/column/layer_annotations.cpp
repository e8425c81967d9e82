#include "core/column/cell_rules.h"
#include "core/column/workbook_commands.h"
#include "core/exchange/exchange_writer.h"

namespace zelmar {
namespace {

struct LayerColumn {
  ExchangeValue (*x)();
  int column;
  int decimals;
  bool single_y;  // the depth record carries y in single precision
};

// depth, thickness, core length, recovery, stratum code: chart columns 7 to 11
const LayerColumn kLayerColumns[] = {
    {[] { return ExchangeValue::real(61.2); }, 2, 2, true},
    {[] { return ExchangeValue::real(71.2); }, 3, 2, false},
    {[] { return ExchangeValue::real(81.2); }, 4, 2, false},
    {[] { return ExchangeValue::real(91.2); }, 5, 2, false},
    {[] { return ExchangeValue::integer(104); }, 1, 0, false},
};

}  // namespace

void render_layer_annotations(const Workbook& workbook, OutputBatch& batch) {
  workbook.require_sheets(2);
  ExchangeWriter writer(batch);
  writer.open(files::kLayerPoints);
  const int last = workbook.sheet(2).last_row();
  for (int row = 2; row <= last; ++row) {
    const ExchangeValue y = depth_y(workbook, 2, row, 2);
    const ExchangeValue y_single = ExchangeValue::single(static_cast<float>(y.number()));
    for (const auto& c : kLayerColumns)
      writer.write_annotation(annotation(c.x(), c.single_y ? y_single : y, 1,
                                        ExchangeValue::text(pattern_text(workbook.cell(2, row, c.column), c.decimals))));
  }
  writer.close();
}

}  // namespace zelmar
