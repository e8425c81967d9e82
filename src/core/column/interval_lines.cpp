#include "core/column/cell_rules.h"
#include "core/column/workbook_commands.h"
#include "core/exchange/exchange_writer.h"

namespace zelmar {
namespace {

struct IntervalFile {
  const ExchangeFile& file;
  int sheet;
  int depth_column;
  int left;
  int right;
  double pen;
};

constexpr IntervalFile kIntervalFiles[] = {
    {files::kRunLines, 1, 3, 0, 60, 0.2},
    {files::kLayerLines, 2, 2, 60, 270, 0.1},
    {files::kSampleLines, 3, 4, 290, 430, 0.1},
};

}  // namespace

void render_interval_lines(const Workbook& workbook, OutputBatch& batch) {
  workbook.require_sheets(3);
  for (const auto& f : kIntervalFiles) {
    ExchangeWriter writer(batch);
    writer.open(f.file);
    const int last = workbook.sheet(f.sheet).last_row();
    for (int row = 2; row <= last; ++row) {
      const ExchangeValue y = depth_y(workbook, f.sheet, row, f.depth_column);
      writer.write_segment(ExchangeValue::real(f.pen), ExchangeValue::integer(f.left), y,
                          ExchangeValue::integer(f.right), y, ExchangeValue::integer(f.right - f.left));
    }
    writer.close();
  }
}

}  // namespace zelmar
