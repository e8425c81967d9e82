#include "core/tables/block_layout.h"

#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/exchange/fixed_records.h"

namespace zelmar {

void write_block(const BlockLayout& table, std::span<const std::string> cells, const std::string& depth,
                 const DepthScale& scale, OutputBatch& batch) {
  using V = ExchangeValue;
  const double y_e = scale.y(read_depth_field("终孔孔深", depth, scale));
  ExchangeWriter points(batch);
  points.open(table.points);
  for (const BlockText& t : table.texts)
    points.write_annotation(annotation(V::real(t.x), V::real(y_e - t.below), t.ordinal, V::text(t.text.of(cells)),
                                      fixed_style(t.height, t.width, t.spacing)));
  points.close();
  const auto x = [&table](double v) { return table.integer_x ? V::integer(static_cast<int>(v)) : V::real(v); };
  ExchangeWriter lines(batch);
  lines.open(table.lines);
  for (const BlockRule& r : table.rules)
    lines.write_segment(V::real(0.1), x(r.x1), V::real(y_e - r.below1), x(r.x2), V::real(y_e - r.below2),
                       V::integer(r.length));
  lines.close();
}

}  // namespace zelmar
