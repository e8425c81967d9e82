#include "core/column/cell_rules.h"
#include "core/column/workbook_commands.h"
#include "core/exchange/exchange_writer.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

struct IntervalFile {
  const ExchangeFile& file;
  Band band;
  double pen;
};

constexpr IntervalFile kIntervalFiles[] = {
    {files::kRunLines, Band::Runs, 0.2},
    {files::kLayerLines, Band::Layers, 0.1},
    {files::kSampleLines, Band::Samples, 0.1},
};

}  // namespace

void render_interval_lines(const Workbook& workbook, const DepthScale& scale, OutputBatch& batch) {
  for (const auto& f : kIntervalFiles) {
    const SheetKind kind = sheet_of(f.band);
    const int sheet = static_cast<int>(kind);
    const int depth_column = column_of(kind, Role::To);
    const Span span = band_span(f.band);
    const int left = static_cast<int>(span.left), right = static_cast<int>(span.right);
    ExchangeWriter writer(batch);
    writer.open(f.file);
    const int last = workbook.sheet(sheet).last_row();
    for (int row = workbook.sheet(sheet).first_data_row(); row <= last; ++row) {
      const ExchangeValue y = depth_y(workbook, sheet, row, depth_column, scale);
      writer.write_segment(ExchangeValue::real(f.pen), ExchangeValue::integer(left), y, ExchangeValue::integer(right),
                           y, ExchangeValue::integer(right - left));
    }
    writer.close();
  }
}

}  // namespace zelmar
