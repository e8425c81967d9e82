#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "core/base/tolerances.h"
#include "core/sheets/diameter_sweeps.h"

namespace zelmar {
namespace {

using check::kJoinTolerance;
using Pairs = std::vector<IndexPair>;

/// The rules as they were first written, every pipe against every hole: the reference the
/// sweeps must give pair for pair, in the same order.
Pairs every_pipe_against_every_hole(const std::vector<Pipe>& pipes) {
  Pairs out;
  for (std::size_t p = 0; p < pipes.size(); ++p) {
    if (pipes[p].kind == PipeKind::Hole) continue;
    for (std::size_t h = 0; h < pipes.size(); ++h)
      if (pipes[h].kind == PipeKind::Hole && pipes[h].top < pipes[p].bottom - kJoinTolerance &&
          pipes[h].bottom > pipes[p].top + kJoinTolerance && pipes[p].diameter > pipes[h].diameter)
        out.emplace_back(p, h);
  }
  return out;
}

Pairs every_specimen_against_every_hole(const std::vector<Specimen>& specimens, const std::vector<Pipe>& pipes) {
  Pairs out;
  for (std::size_t s = 0; s < specimens.size(); ++s) {
    if (!(specimens[s].bottom > specimens[s].top)) continue;
    for (std::size_t h = 0; h < pipes.size(); ++h)
      if (pipes[h].kind == PipeKind::Hole && pipes[h].top > specimens[s].top + kJoinTolerance &&
          pipes[h].top < specimens[s].bottom - kJoinTolerance)
        out.emplace_back(s, h);
  }
  return out;
}

Pipe hole(double top, double bottom, double diameter) { return {0, top, bottom, diameter, PipeKind::Hole}; }
Pipe casing(double top, double bottom, double diameter) { return {0, top, bottom, diameter, PipeKind::Casing}; }
Pipe collar(double top, double bottom, double diameter) { return {0, top, bottom, diameter, PipeKind::CollarPipe}; }
Specimen specimen(double top, double bottom) { return {0, (top + bottom) / 2, top, bottom, "TZ"}; }

TEST(DiameterSweeps, ACasingAgainstTheDiametersItOverlapsAsEveryPairWouldGiveIt) {
  const struct Case {
    const char* what;
    std::vector<Pipe> pipes;
    Pairs wider;
  } cases[] = {
      {"over three diameters, wider than two", {hole(0, 10, 110), hole(10, 20, 91), hole(20, 30, 75), casing(0, 25, 100)},
       {{3, 1}, {3, 2}}},
      {"touching a diameter within the tolerance", {hole(10, 20, 91), casing(0, 10.004, 108), casing(19.996, 30, 108)}, {}},
      {"overlapping a diameter by the tolerance exactly",
       {hole(10 - kJoinTolerance, 20 + kJoinTolerance, 91), casing(0, 10, 108), casing(20, 30, 108)}, {}},
      {"overlapping it by just more than the tolerance", {hole(10, 20, 91), casing(0, 10.006, 108), casing(19.994, 30, 108)},
       {{1, 0}, {2, 0}}},
      {"nested: a short diameter inside a long one, a collar pipe inside a casing",
       {hole(0, 30, 91), hole(5, 6, 75), casing(2, 8, 89), collar(0, 1, 127)},
       {{2, 1}, {3, 0}}},
      {"unsorted, the pipes before the holes", {casing(20, 30, 108), hole(20, 30, 91), hole(0, 20, 110), casing(0, 25, 127)},
       {{0, 1}, {3, 1}, {3, 2}}},
      {"equal bounds and an equal diameter",
       {hole(0, 10, 91), hole(0, 10, 75), casing(0, 10, 91), casing(0, 10, 89), casing(0, 10, 89)},
       {{2, 1}, {3, 1}, {4, 1}}},
      {"casings overlapping each other over many diameters",
       {hole(0, 1, 91), hole(1, 2, 91), hole(2, 3, 91), casing(0, 3, 108), casing(0.5, 2.5, 108), casing(1.5, 3, 75)},
       {{3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}}},
      {"no diameters", {casing(0, 10, 108)}, {}},
      {"no casing", {hole(0, 10, 108), hole(5, 20, 91)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pipes_wider_than_holes(c.pipes), c.wider);
    EXPECT_EQ(every_pipe_against_every_hole(c.pipes), c.wider);
  }
}

TEST(DiameterSweeps, ASpecimenAgainstTheChangesOfDiameterWithinItAsEveryPairWouldGiveIt) {
  const std::vector<Pipe> drilled = {hole(0, 10, 110), hole(10, 20, 91), hole(20, 30, 75), casing(5, 25, 89)};
  const struct Case {
    const char* what;
    std::vector<Specimen> specimens;
    std::vector<Pipe> pipes;
    Pairs changes;
  } cases[] = {
      {"across one change, not the casing's top", {specimen(4.9, 5.2), specimen(9.8, 10.2)}, drilled, {{1, 1}}},
      {"across two changes", {specimen(9.8, 20.2)}, drilled, {{0, 1}, {0, 2}}},
      {"touching a change within the tolerance", {specimen(9.8, 10.004), specimen(9.996, 10.5)}, drilled, {}},
      {"a change inside by the tolerance exactly", {specimen(9.8, 10 + kJoinTolerance), specimen(10 - kJoinTolerance, 10.5)},
       drilled, {}},
      {"just past the tolerance", {specimen(9.8, 10.006), specimen(9.994, 10.5)}, drilled, {{0, 1}, {1, 1}}},
      {"at one depth", {specimen(10, 10)}, drilled, {}},
      {"unsorted diameters, changes in the list's order",
       {specimen(10.5, 12.5), specimen(0, 30)},
       {hole(12, 30, 75), hole(0, 11, 110), hole(11, 12, 91)},
       {{0, 0}, {0, 2}, {1, 0}, {1, 2}}},
      {"two diameters with the same top", {specimen(9, 11)}, {hole(10, 20, 91), hole(10, 15, 89)}, {{0, 0}, {0, 1}}},
      {"no diameters", {specimen(0, 5)}, {casing(0, 3, 108)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(diameter_changes_within(c.specimens, c.pipes), c.changes);
    EXPECT_EQ(every_specimen_against_every_hole(c.specimens, c.pipes), c.changes);
  }
}

/// Of each first index, two of the reference's pairs (or all when it has fewer).
void expect_at_most_two_of_each(const Pairs& got, const Pairs& all) {
  std::map<std::size_t, std::size_t> wanted, given;
  for (const auto& p : all) ++wanted[p.first];
  for (const auto& p : got) {
    ++given[p.first];
    EXPECT_NE(std::find(all.begin(), all.end(), p), all.end());
  }
  for (auto& [first, n] : wanted) n = std::min<std::size_t>(n, 2);
  EXPECT_EQ(given, wanted);
}

TEST(DiameterSweeps, RandomCrowdedHolesGiveWhatEveryPairGives) {
  // depths on a grid of half metres, some moved by under, just or over the tolerance, so that
  // bounds meet, touch and overlap
  std::mt19937 random(20240611);
  const auto depth = [&] {
    const double offsets[] = {0, 0, 0, 0.004, -0.004, 0.006, -0.006, kJoinTolerance, -kJoinTolerance};
    return std::uniform_int_distribution<int>(0, 12)(random) * 0.5 + offsets[random() % 9];
  };
  const double diameters[] = {75, 89, 91, 108, 110};
  const PipeKind kinds[] = {PipeKind::Hole, PipeKind::Hole, PipeKind::Casing, PipeKind::CollarPipe};
  for (int round = 0; round < 500; ++round) {
    std::vector<Pipe> pipes(random() % 14);
    for (Pipe& p : pipes) {
      const double a = depth(), b = depth();
      p = {0, std::min(a, b), std::max(a, b), diameters[random() % 5], kinds[random() % 4]};
    }
    std::vector<Specimen> specimens(random() % 8);
    for (Specimen& s : specimens) {
      const double a = depth(), b = depth();
      s = specimen(std::min(a, b), std::max(a, b));
    }
    ASSERT_EQ(pipes_wider_than_holes(pipes), every_pipe_against_every_hole(pipes)) << "round " << round;
    ASSERT_EQ(diameter_changes_within(specimens, pipes), every_specimen_against_every_hole(specimens, pipes))
        << "round " << round;
    // the check asks for two of each, to say the first and that there are more
    expect_at_most_two_of_each(pipes_wider_than_holes(pipes, 2), every_pipe_against_every_hole(pipes));
    expect_at_most_two_of_each(diameter_changes_within(specimens, pipes, 2),
                               every_specimen_against_every_hole(specimens, pipes));
  }
}

}  // namespace
}  // namespace zelmar
