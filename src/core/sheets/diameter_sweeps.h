#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/sheets/sheet_columns.h"

namespace zelmar {

/// Two places, by their index in the lists they come from: (the pipe or the specimen, the hole).
using IndexPair = std::pair<std::size_t, std::size_t>;

/// Each casing or collar pipe of `pipes` with each drilled diameter (PipeKind::Hole) of `pipes`
/// that it overlaps by more than the join tolerance and is wider than: by the pipe's index, then
/// the hole's. Sorts and sweeps, in any order of `pipes`: O(N log N) and O(log N) for each pair.
std::vector<IndexPair> pipes_wider_than_holes(const std::vector<Pipe>& pipes);

/// Each specimen taken over an interval with each drilled diameter of `pipes` whose top lies
/// inside that interval by more than the join tolerance (a change of diameter within the
/// specimen): by the specimen's index, then the hole's. O((N + pairs) log N), in any order.
std::vector<IndexPair> diameter_changes_within(const std::vector<Specimen>& specimens, const std::vector<Pipe>& pipes);

}  // namespace zelmar
