#include "core/base/numbers.h"
#include "core/chart/chart_layout.h"
#include "core/exchange/exchange_writer.h"
#include "core/sheets/column_text.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {
namespace {

/// The marker planes a log names by a short form, with the longer names geologists also write.
/// Any other name is written as the sheet says it.
struct PlaneName {
  std::string_view short_form;
  std::initializer_list<std::string_view> longer;
};
const PlaneName kPlaneNames[] = {
    {"层理", {"层理面", "层面"}},
    {"节理", {"节理面"}},
    {"片理", {"片理面"}},
    {"劈理", {"劈理面"}},
    {"片麻理", {"片麻理面"}},
    {"裂隙", {"裂隙面"}},
    {"断层", {"断层面", "断裂面"}},
    {"矿体顶板", {"矿体顶板面", "矿体顶界", "矿体顶板界线"}},
    {"矿体底板", {"矿体底板面", "矿体底界", "矿体底板界线"}},
    {"接触面", {"接触界面", "接触界线", "接触带"}},
};

}  // namespace

std::string plane_short_form(std::string_view name) {
  for (const PlaneName& p : kPlaneNames)
    for (std::string_view longer : p.longer)
      if (name == longer) return std::string(p.short_form);
  return std::string(name);
}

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
    marks.push_back({r.row, r.top, plane_short_form(table.text(r.row, SheetRole::Marker, sink)), format_double(*angle) + "°"});
  }
  return marks;
}

void render_angles(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch) {
  const SheetTable table = sheet_to_draw(workbook, NamedSheet::MarkerAngles);
  const auto marks = read_angles(table, final_depth, throwing_sink(workbook));
  const ChartColumn& column = chart_column(14);
  ExchangeWriter points(batch);
  points.open(files::kAngles);
  for (const AngleMark& m : marks) {
    // "节理60°" is 12 wide where column 14 has 9: the plane above the depth, the angle below it
    const std::vector<std::string> lines = m.plane.empty()                                ? std::vector{m.angle}
                                           : clear_of_tick(column, m.plane + m.angle) ? std::vector{m.plane + m.angle}
                                                                                        : std::vector{m.plane, m.angle};
    for (const AnnotationRecord& a : ticked_lines(column, scale.y(m.depth), lines)) points.write_annotation(a);
  }
  points.close();
  ExchangeWriter ticks(batch);
  ticks.open(files::kAngleLines);
  for (const AngleMark& m : marks) write_line(ticks, kTickPen, depth_tick(column, scale.y(m.depth)));
  ticks.close();
}

}  // namespace zelmar
