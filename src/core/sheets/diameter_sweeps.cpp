#include "core/sheets/diameter_sweeps.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "core/base/tolerances.h"

namespace zelmar {
namespace {

using check::kJoinTolerance;

/// The drilled diameters of `pipes`, by their index, in the order of their tops (a top shared
/// in the order of the list).
std::vector<std::size_t> holes_by_top(const std::vector<Pipe>& pipes) {
  std::vector<std::size_t> holes;
  for (std::size_t i = 0; i < pipes.size(); ++i)
    if (pipes[i].kind == PipeKind::Hole) holes.push_back(i);
  std::stable_sort(holes.begin(), holes.end(), [&](std::size_t a, std::size_t b) { return pipes[a].top < pipes[b].top; });
  return holes;
}

/// The tops of `holes` (indices into `pipes`), in their order.
std::vector<double> tops_of(const std::vector<Pipe>& pipes, const std::vector<std::size_t>& holes) {
  std::vector<double> tops;
  tops.reserve(holes.size());
  for (const std::size_t h : holes) tops.push_back(pipes[h].top);
  return tops;
}

/// The least value of each span of slots, every slot empty (infinite) until it is set; finds
/// every slot below a place whose value is below a limit in O(log N) each.
class LeastValues {
 public:
  explicit LeastValues(std::size_t slots)
      : size_(std::bit_ceil(std::max<std::size_t>(slots, 1))), least_(2 * size_, std::numeric_limits<double>::infinity()) {}

  void set(std::size_t slot, double value) {
    std::size_t node = size_ + slot;
    least_[node] = value;
    for (node /= 2; node > 0; node /= 2) least_[node] = std::min(least_[2 * node], least_[2 * node + 1]);
  }

  /// Every slot before `end` whose value is below `limit`, in order, the first `most` of them.
  void below(std::size_t end, double limit, std::size_t most, std::vector<std::size_t>& out) const {
    collect(1, 0, size_, end, limit, most, out);
  }

 private:
  void collect(std::size_t node, std::size_t from, std::size_t to, std::size_t end, double limit, std::size_t most,
               std::vector<std::size_t>& out) const {
    if (out.size() >= most || from >= end || !(least_[node] < limit)) return;
    if (to - from == 1) {
      out.push_back(from);
      return;
    }
    const std::size_t middle = from + (to - from) / 2;
    collect(2 * node, from, middle, end, limit, most, out);
    collect(2 * node + 1, middle, to, end, limit, most, out);
  }

  std::size_t size_;
  std::vector<double> least_;
};

}  // namespace

std::vector<IndexPair> pipes_wider_than_holes(const std::vector<Pipe>& pipes, std::size_t most) {
  // A hole h and a pipe p overlap when h.top < p.bottom - tolerance (the holes before a place in
  // the order of tops) and h.bottom > p.top + tolerance. The pipes are taken by that second bound
  // from the deepest down, and each hole joins the tree of diameters, at its place among the
  // tops, once its bottom lies below it: the tree then holds the holes of the second condition,
  // and gives those of the first that are narrower than the pipe.
  const std::vector<std::size_t> holes = holes_by_top(pipes);
  const std::vector<double> tops = tops_of(pipes, holes);
  std::vector<std::size_t> slot_of(pipes.size());
  for (std::size_t s = 0; s < holes.size(); ++s) slot_of[holes[s]] = s;
  std::vector<std::size_t> by_bottom = holes;
  std::sort(by_bottom.begin(), by_bottom.end(), [&](std::size_t a, std::size_t b) { return pipes[a].bottom > pipes[b].bottom; });
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < pipes.size(); ++i)
    if (pipes[i].kind != PipeKind::Hole) others.push_back(i);
  std::sort(others.begin(), others.end(), [&](std::size_t a, std::size_t b) { return pipes[a].top > pipes[b].top; });

  LeastValues diameters(holes.size());
  std::vector<IndexPair> pairs;
  std::vector<std::size_t> slots;
  std::size_t joined = 0;
  for (const std::size_t p : others) {
    const Pipe& pipe = pipes[p];
    const double above = pipe.top + kJoinTolerance;
    for (; joined < by_bottom.size() && pipes[by_bottom[joined]].bottom > above; ++joined)
      diameters.set(slot_of[by_bottom[joined]], pipes[by_bottom[joined]].diameter);
    const auto end = static_cast<std::size_t>(
        std::lower_bound(tops.begin(), tops.end(), pipe.bottom - kJoinTolerance) - tops.begin());
    slots.clear();
    diameters.below(end, pipe.diameter, most, slots);
    for (const std::size_t s : slots) pairs.emplace_back(p, holes[s]);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

std::vector<IndexPair> diameter_changes_within(const std::vector<Specimen>& specimens, const std::vector<Pipe>& pipes,
                                               std::size_t most) {
  const std::vector<std::size_t> holes = holes_by_top(pipes);
  const std::vector<double> tops = tops_of(pipes, holes);
  std::vector<IndexPair> pairs;
  for (std::size_t i = 0; i < specimens.size(); ++i) {
    const Specimen& s = specimens[i];
    if (!(s.bottom > s.top)) continue;
    // the tops strictly between the specimen's top and its bottom, each by the tolerance
    const auto first = std::upper_bound(tops.begin(), tops.end(), s.top + kJoinTolerance);
    const auto last = std::lower_bound(first, tops.end(), s.bottom - kJoinTolerance);
    const std::size_t from = pairs.size();
    // all of them in the holes' own order; past `most`, the first by depth
    const auto count = static_cast<std::size_t>(last - first);
    const auto taken = first + static_cast<std::ptrdiff_t>(std::min(count, most));
    for (auto t = first; t < taken; ++t) pairs.emplace_back(i, holes[static_cast<std::size_t>(t - tops.begin())]);
    if (count <= most) std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(from), pairs.end());
  }
  return pairs;
}

}  // namespace zelmar
