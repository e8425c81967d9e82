#include "core/layout/text_layout.h"

#include <algorithm>
#include <cmath>

namespace zelmar {
namespace {

/// A group's extent where it is wanted.
struct Group {
  std::size_t number;
  double foot;  // the lower edge of its lowest text
  double top;   // the upper edge of its highest text
};

/// The groups of the boxes, top to bottom (by foot; a tie by group number), each box's height
/// cut to `cap`, without the groups `left_out` marks.
std::vector<Group> sorted_groups(std::span<const TextBox> boxes, double cap, std::span<const char> left_out,
                                 std::size_t& count) {
  count = 0;
  for (const TextBox& b : boxes) count = std::max(count, b.group + 1);
  std::vector<char> seen(count, 0);
  std::vector<Group> extent(count);
  for (const TextBox& b : boxes) {
    if (b.group < left_out.size() && left_out[b.group]) continue;
    const double top = b.foot + std::min(b.height, cap);
    Group& g = extent[b.group];
    if (!seen[b.group]) {
      g = {b.group, b.foot, top};
      seen[b.group] = 1;
      continue;
    }
    g.foot = std::min(g.foot, b.foot);
    g.top = std::max(g.top, top);
  }
  std::vector<Group> groups;
  for (std::size_t n = 0; n < count; ++n)
    if (seen[n]) groups.push_back(extent[n]);
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.foot > b.foot; });
  return groups;
}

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

/// Two placed groups closer than this are packed against each other.
constexpr double kPacked = 1e-4;

/// Leaves groups out of each crowded stretch of a placement: a run of groups packed against each
/// other of which one moves out of reach (every group, when they are overfull). Its required
/// groups stay, and of the others as many as fit beside them in the room within reach of their
/// depths and between the limits (one fewer at least), evenly spread. Returns whether any was
/// left out.
bool thin_crowded(const std::vector<Group>& groups, const Placement& placed, const ColumnLimits& limits,
                  std::span<const char> required, std::vector<char>& left_out) {
  const auto needed = [&](std::size_t g) { return g < required.size() && required[g]; };
  bool thinned = false;
  for (std::size_t a = 0; a < groups.size();) {
    std::size_t b = a + 1;
    while (b < groups.size() &&
           (groups[b - 1].foot + placed.shift[b - 1]) - (groups[b].top + placed.shift[b]) <= kPacked)
      ++b;
    bool crowded = placed.overfull;
    double height = 0;
    for (std::size_t i = a; i < b; ++i) {
      crowded = crowded || std::fabs(placed.shift[i]) > kFarthestMove + kLayoutSlack;
      height += groups[i].top - groups[i].foot;
    }
    std::vector<std::size_t> free;  // the groups of the stretch that may be left out
    for (std::size_t i = a; i < b; ++i)
      if (!needed(groups[i].number)) free.push_back(groups[i].number);
    if (crowded && !free.empty()) {
      const double room = std::min(limits.top, groups[a].top + kFarthestMove) -
                          std::max(limits.bottom, groups[b - 1].foot - kFarthestMove);
      const double each = height / static_cast<double>(b - a);
      const auto fitting = static_cast<std::size_t>(std::max(0.0, std::floor(room / each)));
      const std::size_t required_ones = b - a - free.size();
      const std::size_t n = free.size();
      // of the others as many as there is room for beside the required ones, one fewer at least,
      // at even steps from the first to the last (the middle one alone)
      const std::size_t kept = std::min(fitting > required_ones ? fitting - required_ones : 0, n - 1);
      std::vector<char> keep(n, 0);
      for (std::size_t j = 0; j < kept; ++j)
        keep[kept == 1 ? (n - 1) / 2
                       : static_cast<std::size_t>(std::lround(static_cast<double>(j * (n - 1)) / static_cast<double>(kept - 1)))] = 1;
      for (std::size_t j = 0; j < n; ++j)
        if (!keep[j]) {
          left_out[free[j]] = 1;
          thinned = true;
        }
    }
    a = b;
  }
  return thinned;
}

/// The k-th height a crowded column tries: the least height and a tenth of a millimetre more a step.
double trial_height(int k) { return (kLeastTextHeight * 10 + k) / 10; }

}  // namespace

std::vector<double> place_boxes(std::span<const TextBox> boxes, const ColumnLimits& limits) {
  std::size_t count = 0;
  const std::vector<Group> groups = sorted_groups(boxes, kStandardTextHeight * 1e9, {}, count);
  return by_number(groups, place_sorted(groups, limits), count);
}

bool ColumnFit::any_left_out() const {
  return std::any_of(left_out.begin(), left_out.end(), [](char c) { return c != 0; });
}

ColumnFit fit_column(std::span<const TextBox> boxes, const ColumnLimits& limits, std::span<const char> required) {
  ColumnFit fit;
  std::size_t count = 0;
  const auto at = [&](double height, std::span<const char> out, std::vector<Group>& groups) {
    groups = sorted_groups(boxes, height, out, count);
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
  // even the least height is too tall: rows are left out where they crowd
  fit.height = kLeastTextHeight;
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds && !within_reach(placed); ++round) {
    if (!thin_crowded(groups, placed, limits, required, fit.left_out)) break;
    placed = at(fit.height, fit.left_out, groups);
  }
  fit.shift = by_number(groups, placed, count);
  return fit;
}

}  // namespace zelmar
