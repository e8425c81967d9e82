#include "core/chart/chart_layout.h"
#include "core/base/utf8.h"
#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/sheets/column_text.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {

std::vector<AngleMark> read_angles(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink) {
  std::vector<AngleMark> marks;
  for (const SheetRecord& r : table.records(final_depth, sink)) {
    const auto angle = table.number(r.row, SheetRole::Angle, sink);
    if (!angle) {
      if (table.text(r.row, SheetRole::Angle, sink).empty())
        sink(table.issue(r.row, SheetRole::Angle, "缺少夹角：这一行不画出", true));
      continue;
    }
    if (*angle < 0 || *angle > 90) {
      sink(table.issue(r.row, SheetRole::Angle, "夹角 " + format_double(*angle) + " 不在 0 至 90 度之间"));
      continue;
    }
    std::string text;
    const std::string marker = table.text(r.row, SheetRole::Marker, sink);
    if (!marker.empty()) {
      std::size_t end = 0;
      next_code_point(marker, end);
      text = marker.substr(0, end);
    }
    marks.push_back({r.row, r.top, text + format_double(*angle) + "°"});
  }
  return marks;
}

void render_angles(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch) {
  const SheetTable table = sheet_to_draw(workbook, NamedSheet::MarkerAngles);
  const auto marks = read_angles(table, final_depth, throwing_sink(workbook));
  write_centred_texts(batch, files::kAngles, 14, scale, marks,
                      [](const AngleMark& m) { return std::pair{m.depth, std::string_view(m.text)}; });
}

}  // namespace zelmar
