#include "core/tables/survey_rules.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/base/numbers.h"
#include "core/base/tolerances.h"

namespace zelmar {
namespace {

using Q = SurveyQuantity;

/// The rules of one quantity: the range its values lie in, both ends included.
struct Rule {
  Q quantity;
  std::string_view name;
  double lowest;
  double highest;
  bool by_size;    // the sign says nothing: the size lies within lowest … highest
  bool full_turn;  // highest is lowest again: read as lowest, with a warning
  bool in_hole;    // a survey depth: not shallower than the one before, within the final depth
  std::string_view unit;
};

constexpr double kNoEnd = std::numeric_limits<double>::infinity();
// No collar on earth lies farther from the origin than 10⁸ m (an easting with its zone number
// before it is below 10⁸), nor higher or deeper than 10⁵ m.
constexpr double kFarthest = 1e8;
constexpr double kHighest = 1e5;

// clang-format off
constexpr Rule kRules[] = {
    // quantity, name, lowest, highest, by size, full turn, in the hole, unit
    {Q::Depth,      "孔深",     0,          kNoEnd,    false, false, true,  ""},
    {Q::FinalDepth, "终孔孔深", 0,          kNoEnd,    false, false, false, ""},
    {Q::Dip,        "倾角",     0,          90,        true,  false, false, " 度"},
    {Q::Azimuth,    "方位角",   0,          360,       false, true,  false, " 度"},
    {Q::Northing,   "X",        -kFarthest, kFarthest, false, false, false, " 米"},
    {Q::Easting,    "Y",        -kFarthest, kFarthest, false, false, false, " 米"},
    {Q::Elevation,  "H",        -kHighest,  kHighest,  false, false, false, " 米"},
};
// clang-format on

const Rule& rule_of(Q quantity) {
  for (const Rule& r : kRules)
    if (r.quantity == quantity) return r;
  throw std::logic_error("a survey quantity without its rule");
}

SurveyRuling refused(double value, std::string message) {
  return {SurveyRuling::Verdict::Refused, value, std::move(message)};
}

}  // namespace

std::string_view survey_quantity_name(SurveyQuantity quantity) { return rule_of(quantity).name; }

SurveyRuling rule_survey_value(SurveyQuantity quantity, double value, const SurveyContext& context,
                               std::string_view name) {
  const Rule& rule = rule_of(quantity);
  const std::string named = std::string(name.empty() ? rule.name : name) + " " + format_shown(value);
  if (!std::isfinite(value)) return refused(value, named + " 不是有限的数");
  const double size = rule.by_size ? std::fabs(value) : value;
  if (rule.by_size && size > rule.highest)
    return refused(value, named + " 的大小超过 " + format_double(rule.highest) + std::string(rule.unit));
  if (size < rule.lowest || size > rule.highest) {
    if (rule.highest == kNoEnd) return refused(value, named + " 小于 " + format_double(rule.lowest));
    return refused(value, named + " 不在 " + format_double(rule.lowest) + " 至 " + format_double(rule.highest) +
                              std::string(rule.unit) + "之间");
  }
  if (rule.full_turn && value == rule.highest)
    return {SurveyRuling::Verdict::Warning, rule.lowest,
            named + " 即 " + format_double(rule.lowest) + std::string(rule.unit) + "，按 " +
                format_double(rule.lowest) + " 写入"};
  if (rule.in_hole) {
    if (context.final_depth && value > *context.final_depth + check::kJoinTolerance + kRoundingSlack)
      return refused(value, named + " 超出终孔孔深 " + format_double(*context.final_depth));
    if (context.previous && value < *context.previous - kRoundingSlack)
      return refused(value,
                     named + " 小于上一次测量的孔深 " + format_double(*context.previous) + "（应按孔深由浅到深排列）");
    if (context.previous && value <= *context.previous + kRoundingSlack)
      return {SurveyRuling::Verdict::Warning, value, named + " 与上一次测量的孔深相同"};
  }
  return {SurveyRuling::Verdict::Accepted, value, {}};
}

}  // namespace zelmar
