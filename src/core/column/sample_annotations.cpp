#include "core/column/cell_rules.h"
#include "core/column/workbook_commands.h"
#include "core/exchange/exchange_writer.h"

namespace zelmar {
namespace {

struct SampleColumn {
  ExchangeValue (*x)();
  int column;
};

// from, to, sample length, core length, recovery: chart columns 18 to 22, under "0.00"
const SampleColumn kSampleColumns[] = {
    {[] { return ExchangeValue::real(331.2); }, 3},
    {[] { return ExchangeValue::real(341.2); }, 4},
    {[] { return ExchangeValue::integer(352); }, 5},
    {[] { return ExchangeValue::integer(362); }, 6},
    {[] { return ExchangeValue::real(371.5); }, 7},
};

}  // namespace

void render_sample_annotations(const Workbook& workbook, OutputBatch& batch) {
  workbook.require_sheets(3);
  ExchangeWriter writer(batch);
  writer.open(files::kSamplePoints);
  TextStyle number_style;
  number_style.height = ExchangeValue::real(2.5);
  number_style.width = ExchangeValue::real(2.5);
  const int last = workbook.sheet(3).last_row();
  for (int row = 2; row <= last; ++row) {
    const ExchangeValue y = depth_y(workbook, 3, row, 4);
    // the sample number goes by what the cell holds: a number unquoted, a text quoted
    writer.write_annotation(annotation(ExchangeValue::integer(290), y, 1,
                                      workbook.cell(3, row, 2).to_exchange(), number_style));
    for (const auto& c : kSampleColumns)
      writer.write_annotation(annotation(c.x(), y, 1,
                                        ExchangeValue::text(pattern_text(workbook.cell(3, row, c.column), 2))));
  }
  writer.close();
}

}  // namespace zelmar
