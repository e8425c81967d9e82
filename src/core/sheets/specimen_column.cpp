/*
 * Reads the specimen sheet into numbered samples and writes their labels and tick marks to two
 * exchange files. Each sample is drawn at its middle depth, and both files are written from the
 * same sorted list.
 */
#include <algorithm>

#include "core/base/numbers.h"
#include "core/chart/chart_layout.h"
#include "core/exchange/exchange_writer.h"
#include "core/sheets/column_text.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {

std::vector<Specimen> read_specimens(const SheetTable& table, std::optional<double> final_depth,
                                     const IssueSink& sink) {
  std::vector<Specimen> out;
  for (const SheetRecord& r : table.records(final_depth, sink)) {
    std::string number = table.text(r.row, SheetRole::Number, sink);
    if (number.empty()) {
      // Sent as a warning, so throwing_sink lets it pass and only this row is left out.
      sink(table.issue(r.row, SheetRole::Number, "缺少样号：这一行不画出", true));
      continue;
    }
    out.push_back({r.row, (r.top + r.bottom) / 2, r.top, r.bottom, std::move(number)});
  }
  // Records arrive ordered by top, but middles can fall otherwise: 10 to 20 gives 15, which
  // belongs after a point at 12.
  std::stable_sort(out.begin(), out.end(), [](const Specimen& a, const Specimen& b) { return a.depth < b.depth; });
  return out;
}

void render_specimens(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch) {
  const SheetTable table = sheet_to_draw(workbook, NamedSheet::Specimens);
  // Any error throws here, before either file is opened.
  const auto specimens = read_specimens(table, final_depth, throwing_sink(workbook));
  const ChartColumn& column = chart_column(28);
  ExchangeWriter points(batch);
  points.open(files::kSpecimens);
  for (const Specimen& s : specimens) {
    const std::string lines[] = {s.number, format_fixed(s.depth, 2)};
    for (const AnnotationRecord& a : ticked_lines(column, scale.y(s.depth), lines)) points.write_annotation(a);
  }
  points.close();
  ExchangeWriter ticks(batch);
  ticks.open(files::kSpecimenLines);
  for (const Specimen& s : specimens) write_line(ticks, kTickPen, depth_tick(column, scale.y(s.depth)));
  ticks.close();
}

}  // namespace zelmar
