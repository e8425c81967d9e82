#include "core/layout/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelmar {
namespace {

/// A group's extent where it is wanted.
struct Group {
  std::size_t number;
  double foot;  // the lower edge of its lowest text
  double top;   // the upper edge of its highest text
};

/// The groups of a column's boxes in their order, top to bottom (by foot; a tie by group
/// number), sorted once for all the heights and choices a layout tries.
class SortedColumn {
 public:
  explicit SortedColumn(std::span<const RowBox> boxes) : boxes_(boxes) {
    for (const RowBox& b : boxes) count_ = std::max(count_, b.group + 1);
    std::vector<double> foot(count_, 0);
    std::vector<char> seen(count_, 0);
    for (const RowBox& b : boxes) {
      foot[b.group] = seen[b.group] ? std::min(foot[b.group], b.foot) : b.foot;
      seen[b.group] = 1;
    }
    for (std::size_t n = 0; n < count_; ++n)
      if (seen[n]) order_.push_back(n);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return foot[a] > foot[b]; });
  }
  /// How many group numbers there are: one more than the greatest.
  std::size_t count() const { return count_; }
  /// The groups in order, each box's height cut to `cap`, without those `left_out` marks.
  std::vector<Group> groups(double cap, std::span<const char> left_out = {}) const {
    const auto out = [&](std::size_t g) { return g < left_out.size() && left_out[g]; };
    std::vector<Group> extent(count_, Group{0, 1e300, -1e300});
    for (const RowBox& b : boxes_) {
      if (out(b.group)) continue;
      Group& g = extent[b.group];
      g.foot = std::min(g.foot, b.foot);
      g.top = std::max(g.top, b.foot + std::min(b.height, cap));
    }
    std::vector<Group> groups;
    groups.reserve(order_.size());
    for (std::size_t n : order_)
      if (!out(n)) groups.push_back({n, extent[n].foot, extent[n].top});
    return groups;
  }

 private:
  std::span<const RowBox> boxes_;
  std::size_t count_ = 0;
  std::vector<std::size_t> order_;
};

/// The groups placed: the move of each (in the order of `groups`), and whether they are taller
/// together than the room between the limits.
struct Placement {
  std::vector<double> shift;
  bool overfull = false;
};

/// The least-squares placement of sorted groups. Along the depth axis d = -y, group i wants
/// its upper edge at d_i and needs h_i below it; with c_i the heights of the groups above it,
/// keeping clear of the group above is z_i = d_i - c_i not decreasing. The closest such z in
/// squares is the pooled means of adjacent violators (one sweep), and with the limits the same
/// means clamped to them.
Placement place_sorted(const std::vector<Group>& groups, const ColumnLimits& limits) {
  const std::size_t n = groups.size();
  Placement placed;
  placed.shift.assign(n, 0);
  if (n == 0) return placed;
  double total = 0;
  for (const Group& g : groups) total += g.top - g.foot;
  const double room = std::max(0.0, limits.top - limits.bottom);
  placed.overfull = total > room + kLayoutSlack;
  // overfull: each group overlaps the next by an even share of what is missing
  const double overlap = placed.overfull && n > 1 ? (total - room) / static_cast<double>(n - 1) : 0;
  std::vector<double> above(n);  // c_i
  std::vector<double> z(n);
  double c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    above[i] = c;
    z[i] = -groups[i].top - c;
    c += groups[i].top - groups[i].foot - overlap;
  }
  const double lowest = -limits.top;  // the least z: the first group's top on the top rule
  // the most: the last group's foot on the bottom rule
  const double highest = -limits.bottom - (c + overlap);
  struct Pool {
    double sum;
    std::size_t count;
    double mean() const { return sum / static_cast<double>(count); }
  };
  std::vector<Pool> pools;
  for (std::size_t i = 0; i < n; ++i) {
    pools.push_back({z[i], 1});
    while (pools.size() > 1 && pools.back().mean() < pools[pools.size() - 2].mean() - kLayoutSlack) {
      const Pool last = pools.back();
      pools.pop_back();
      pools.back().sum += last.sum;
      pools.back().count += last.count;
    }
  }
  std::size_t i = 0;
  for (const Pool& pool : pools) {
    double v = pool.mean();
    bool clamped = false;
    if (v > highest + kLayoutSlack) {
      v = highest;
      clamped = true;
    }
    if (v < lowest - kLayoutSlack) {  // wins: the top rule is never crossed
      v = lowest;
      clamped = true;
    }
    for (std::size_t k = 0; k < pool.count; ++k, ++i) {
      if (pool.count == 1 && !clamped) continue;  // stands where it is wanted, to the bit
      const double move = -groups[i].top - (v + above[i]);
      placed.shift[i] = std::fabs(move) <= kLayoutSlack ? 0 : move;
    }
  }
  return placed;
}

/// The moves by group number.
std::vector<double> by_number(const std::vector<Group>& groups, const Placement& placed, std::size_t count) {
  std::vector<double> shift(count, 0);
  for (std::size_t i = 0; i < groups.size(); ++i) shift[groups[i].number] = placed.shift[i];
  return shift;
}

/// Whether a placement leaves every group within reach of its depth.
bool within_reach(const Placement& placed) {
  if (placed.overfull) return false;
  return std::all_of(placed.shift.begin(), placed.shift.end(),
                     [](double s) { return std::fabs(s) <= kFarthestMove + kLayoutSlack; });
}

/// The groups a sweep from the top rule down keeps of sorted groups: each stands as high as it
/// may, no more than `window` above where it is wanted and below the last one kept; it is kept
/// when that is no more than `window` below where it is wanted and above the bottom rule, or
/// when it is required. The most groups of the column that can stand within the window so.
std::vector<char> sweep_kept(const std::vector<Group>& groups, double window, const ColumnLimits& limits,
                             std::span<const char> required, std::size_t count) {
  std::vector<char> left_out(count, 0);
  double free = limits.top;  // the highest the next group's top may be
  for (const Group& g : groups) {
    const double height = g.top - g.foot;
    const double top = std::min(free, g.top + window);
    const bool fits = top >= g.top - window - kLayoutSlack && top - height >= limits.bottom - kLayoutSlack;
    if (fits || (g.number < required.size() && required[g.number]))
      free = top - height;
    else
      left_out[g.number] = 1;
  }
  return left_out;
}

/// How the window of a sweep narrows from one try to the next, and the narrowest tried before none.
constexpr double kNarrowing = 0.8;
constexpr double kLeastWindow = 0.5;

/// The k-th height a crowded column tries: the least height and a tenth of a millimetre more a step.
double trial_height(int k) { return (kLeastTextHeight * 10 + k) / 10; }

}  // namespace

std::vector<double> place_boxes(std::span<const RowBox> boxes, const ColumnLimits& limits) {
  const SortedColumn column(boxes);
  const std::vector<Group> groups = column.groups(std::numeric_limits<double>::infinity());
  return by_number(groups, place_sorted(groups, limits), column.count());
}

bool ColumnFit::any_left_out() const {
  return std::any_of(left_out.begin(), left_out.end(), [](char c) { return c != 0; });
}

ColumnFit fit_column(std::span<const RowBox> boxes, const ColumnLimits& limits, std::span<const char> required) {
  ColumnFit fit;
  const SortedColumn column(boxes);
  const std::size_t count = column.count();
  const auto at = [&](double height, std::span<const char> out, std::vector<Group>& groups) {
    groups = column.groups(height, out);
    return place_sorted(groups, limits);
  };
  std::vector<Group> groups;
  Placement placed = at(kStandardTextHeight, {}, groups);
  fit.left_out.assign(count, 0);
  if (within_reach(placed)) {
    fit.shift = by_number(groups, placed, count);
    return fit;
  }
  // too full: the tallest height of the tenths below the standard one at which all are in reach
  const int steps = static_cast<int>(std::lround((kStandardTextHeight - kLeastTextHeight) * 10));
  placed = at(kLeastTextHeight, {}, groups);
  if (within_reach(placed)) {
    int fits = 0, fails = steps;  // fits at trial_height(fits), not at trial_height(fails)
    while (fails - fits > 1) {
      const int mid = (fits + fails) / 2;
      std::vector<Group> tried;
      const Placement p = at(trial_height(mid), {}, tried);
      if (within_reach(p)) {
        fits = mid;
        placed = p;
        groups = std::move(tried);
      } else {
        fails = mid;
      }
    }
    fit.height = trial_height(fits);
    fit.shift = by_number(groups, placed, count);
    return fit;
  }
  // even the least height is too tall: rows are left out where they crowd, as few as a sweep
  // finds room for within reach, then within ever less while the placement moves one further
  fit.height = kLeastTextHeight;
  const std::vector<Group> all = column.groups(fit.height);
  for (double window = kFarthestMove;; window *= kNarrowing) {
    if (window < kLeastWindow) window = 0;  // then every group kept stands where it is wanted
    fit.left_out = sweep_kept(all, window, limits, required, count);
    placed = at(fit.height, fit.left_out, groups);
    if (window == 0 || within_reach(placed)) break;
  }
  fit.shift = by_number(groups, placed, count);
  return fit;
}

}  // namespace zelmar
