#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/chart/chart_layout.h"

#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"
#include "core/frame/hole_header.h"

namespace zelmar {
namespace {

/// A record's text: a fixed string, or a field of the hole header as typed.
struct FrameText {
  constexpr FrameText(const char* fixed) : fixed(fixed) {}
  constexpr FrameText(std::string HoleHeader::*field) : field(field) {}
  std::string of(const HoleHeader& header) const { return field ? header.*field : std::string(fixed); }

  const char* fixed = "";
  std::string HoleHeader::*field = nullptr;
};

using FrameRecord = FrameTextRecord<FrameText>;

// clang-format off
/// The title and the hole header block above the heading block; the heading block itself is
/// the chart layout's.
constexpr FrameRecord kHeaderRecords[] = {
    // record, text, x, y, ordinal, height, width, spacing, arrangement
    {80, "开孔日期:", 2.6343, 52.16, 15, 4, 4, 0, 0},
    {81, "终孔日期:", 2.6343, 47.16, 15, 4, 4, 0, 0},
    {82, "终孔孔深:", 2.6343, 42.16, 15, 4, 4, 0, 0},
    {83, &HoleHeader::start_date, 20.75, 52.16, 1, 4, 4, 0, 0},
    {84, &HoleHeader::end_date, 20.75, 47.16, 1, 4, 4, 0, 0},
    {85, &HoleHeader::depth, 20.75, 42.16, 1, 4, 4, 0, 0},
    {86, "米", 33.77, 42.16, 15, 4, 4, 0, 0},
    {87, "孔口坐标：", 488.29, 57, 15, 4, 4, 0, 0},
    {88, "X：", 506.407, 61.28, 15, 4, 4, 0, 0},
    {89, "Y：", 506.407, 57.1, 15, 4, 4, 0, 0},
    {90, "H：", 506.407, 52.946, 15, 4, 4, 0, 0},
    {91, "钻孔倾角：", 488.29, 47.66, 15, 4, 4, 0, 0},
    {92, "钻孔方位：", 488.29, 42.65, 15, 4, 4, 0, 0},
    {93, &HoleHeader::dip, 508.29, 47.66, 1, 4, 4, 0, 0},
    {94, &HoleHeader::azimuth, 508.29, 42.65, 1, 4, 4, 0, 0},
    {111, &HoleHeader::title, 108.4098, 65.0113, 1, 16, 16, 1, 0},
    // the collar coordinates beside their labels 88 to 90
    {112, &HoleHeader::x, 514.407, 61.28, 1, 4, 4, 0, 0},
    {113, &HoleHeader::y, 514.407, 57.1, 1, 4, 4, 0, 0},
    {114, &HoleHeader::h, 514.407, 52.946, 1, 4, 4, 0, 0},
};
// clang-format on


}  // namespace

void write_frame_annotations(const HoleHeader& header, const DepthScale& scale, OutputBatch& batch) {
  // the records in their numbered order, wherever their rows stand
  std::vector<std::pair<int, AnnotationRecord>> records;
  const auto add = [&](int record, double x, double y, int ordinal, std::string text, const TextStyle& style) {
    records.emplace_back(record, annotation(ExchangeValue::real(x), ExchangeValue::real(y), ordinal,
                                            ExchangeValue::text(std::move(text)), style));
  };
  for (const FrameRecord& r : kHeaderRecords)
    add(r.record, r.x, r.y, r.ordinal, r.text.of(header), fixed_style(r.height, r.width, r.spacing, r.arrangement));
  for (const ChartColumn& c : chart_columns())
    for (const HeadingRecord& r : c.headings)
      add(r.record, r.x, r.y, r.ordinal, r.text.of(scale, header.analyses),
          fixed_style(r.height, r.width, r.spacing, r.arrangement));
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const GradeHeadingPlace& g : extra_grade_headings()) {
    const std::string& text = header.analyses[static_cast<std::size_t>(g.grade - 1)];
    if (!text.empty()) add(static_cast<int>(records.size()) + 1, g.x, g.y, 15, text, fixed_style(3, 3, 0));
  }
  ExchangeWriter writer(batch);
  writer.open(files::kFramePoints);
  for (int n = 1; const auto& [record, values] : records) {
    if (record != n++) throw std::logic_error("the frame's records are not numbered 1, 2, 3, ...");
    writer.write_annotation(values);
  }
  writer.close();
}

}  // namespace zelmar
