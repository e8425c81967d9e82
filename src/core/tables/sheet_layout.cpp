#include "core/tables/sheet_rules.h"

#include "core/exchange/exchange_writer.h"
#include "core/exchange/numbers.h"

namespace zelmar {

void write_sheet_rules(ExchangeWriter& writer, std::span<const SheetRule> rules, double y_e, RuleX x_kind) {
  using V = ExchangeValue;
  const auto x = [x_kind](double v) { return x_kind == RuleX::Integer ? V::integer(static_cast<int>(v)) : V::real(v); };
  for (const SheetRule& r : rules)
    writer.writeSegment(V::real(0.1), x(r.x1), V::real(y_e - r.below1), x(r.x2), V::real(y_e - r.below2),
                        V::integer(r.length));
}

double sheet_bottom(const std::string& depth) { return -5 * read_depth_field("终孔孔深", depth); }

}  // namespace zelmar
