#include "core/column/cell_rules.h"
#include "core/column/workbook_commands.h"
#include "core/exchange/exchange_writer.h"

namespace zelmar {
namespace {

struct RunColumn {
  double x;
  int column;
  int decimals;
};

// run number, from, to, footage, core length, recovery: chart columns 1 to 6
constexpr RunColumn kRunColumns[] = {
    {2.7, 1, 0}, {11.5, 2, 2}, {20.9, 3, 2}, {32.5, 4, 2}, {42.5, 5, 2}, {51.5, 6, 2},
};

}  // namespace

void render_run_annotations(const Workbook& workbook, OutputBatch& batch) {
  workbook.require_sheets(3);
  ExchangeWriter writer(batch);
  writer.open(files::kRunPoints);
  const int last = workbook.sheet(1).last_row();
  for (int row = 2; row <= last; ++row) {
    const ExchangeValue y = depth_y(workbook, 1, row, 3);
    for (const auto& c : kRunColumns)
      writer.write_annotation(annotation(ExchangeValue::real(c.x), y, 1,
                                        ExchangeValue::text(pattern_text(workbook.cell(1, row, c.column), c.decimals))));
  }
  writer.close();
}

}  // namespace zelmar
