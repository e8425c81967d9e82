#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "core/sheets/sheet_columns.h"

namespace zelmar {

/// Two places, by their index in the lists they come from: (the pipe or the specimen, the hole).
using IndexPair = std::pair<std::size_t, std::size_t>;

/// Each casing or collar pipe of `pipes` with each drilled diameter (PipeKind::Hole) of `pipes`
/// that it overlaps by more than the join tolerance and is wider than: by the pipe's index, then
/// the hole's; the first `most` holes of each pipe. Sorts and sweeps, in any order of `pipes`:
/// O(N log N) and O(log N) for each pair given.
std::vector<IndexPair> pipes_wider_than_holes(const std::vector<Pipe>& pipes,
                                              std::size_t most = std::numeric_limits<std::size_t>::max());

/// Each specimen taken over an interval with each drilled diameter of `pipes` whose top lies
/// inside that interval by more than the join tolerance (a change of diameter within the
/// specimen): by the specimen's index, then the hole's; of a specimen that spans more than `most`, the `most` shallowest.
/// In any order; O(N log N) besides the changes each specimen spans.
std::vector<IndexPair> diameter_changes_within(const std::vector<Specimen>& specimens, const std::vector<Pipe>& pipes,
                                               std::size_t most = std::numeric_limits<std::size_t>::max());

}  // namespace zelmar
