#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/layout/text_layout.h"

namespace zelmar {
namespace {

/// One row of a column a box: its foot, height 3, the row's number its group.
std::vector<RowBox> rows(std::initializer_list<double> feet) {
  std::vector<RowBox> boxes;
  for (double foot : feet) boxes.push_back({foot, 3, boxes.size()});
  return boxes;
}

/// `count` rows of one height from `foot` down, `pitch` apart.
std::vector<RowBox> even_rows(double foot, double pitch, std::size_t count, double height = 3) {
  std::vector<RowBox> boxes;
  for (std::size_t i = 0; i < count; ++i) boxes.push_back({foot - pitch * static_cast<double>(i), height, i});
  return boxes;
}

/// Where each group's texts stand after the moves: the lowest foot and the highest top, by group.
struct Extent {
  double foot = 1e300, top = -1e300;
};
std::vector<Extent> placed_extents(const std::vector<RowBox>& boxes, const std::vector<double>& shift,
                                   double height = 1e300, const std::vector<char>& left_out = {}) {
  std::vector<Extent> extents(shift.size());
  for (const RowBox& b : boxes) {
    if (b.group < left_out.size() && left_out[b.group]) continue;
    Extent& e = extents[b.group];
    e.foot = std::min(e.foot, b.foot + shift[b.group]);
    e.top = std::max(e.top, b.foot + shift[b.group] + std::min(b.height, height));
  }
  return extents;
}

/// Every group placed stands clear of the next below it, in the order of their depths, and
/// between the limits.
void expect_clear(const std::vector<RowBox>& boxes, const std::vector<double>& shift, const ColumnLimits& limits,
                  const std::string& what, double height = 1e300, const std::vector<char>& left_out = {}) {
  std::vector<Extent> extents = placed_extents(boxes, shift, height, left_out);
  extents.erase(std::remove_if(extents.begin(), extents.end(), [](const Extent& e) { return e.top < e.foot; }),
                extents.end());
  for (std::size_t i = 0; i < extents.size(); ++i) {
    EXPECT_LE(extents[i].top, limits.top + 1e-9) << what << ": group " << i;
    EXPECT_GE(extents[i].foot, limits.bottom - 1e-9) << what << ": group " << i;
    if (i > 0) {
      EXPECT_LE(extents[i].top, extents[i - 1].foot + 1e-9) << what << ": group " << i;
    }
  }
}

TEST(PlaceBoxes, EachCrowdedColumnIsClearedByTheLeastMoves) {
  const struct {
    const char* what;
    std::vector<RowBox> boxes;
    ColumnLimits limits;
    std::vector<double> shift;  // by group
  } cases[] = {
      {"texts clear of each other stay where they are", rows({-10, -20, -23}), {0, -100}, {0, 0, 0}},
      {"two that overlap by 2 move 1 each, apart", rows({-10, -11}), {0, -100}, {1, -1}},
      {"three at one depth: the middle one stays, the first above", rows({-30, -30, -30}), {0, -100}, {3, 0, -3}},
      // one row's texts of heights 3 and 2.5 move as one box
      {"a row's texts move together", {{-10, 3, 0}, {-10, 2.5, 0}, {-11, 3, 1}, {-11, 2.5, 1}}, {0, -100}, {1, -1}},
      {"a text over the top rule comes below it and pushes the next", rows({-1, -4, -20}), {0, -100}, {-2, -2, 0}},
      {"a text pushed past the bottom rule stays above it", rows({-19, -19.5}), {0, -20}, {2, -0.5}},
      // a pool of four: the second and third overlap, then push the others
      {"a cluster spreads both ways", rows({-10, -12, -12.5, -14}), {0, -100}, {2.375, 1.375, -1.125, -2.625}},
      {"texts that overlap by what rounding leaves stay", rows({-20.6, -20.6 - 3 + 1e-9}), {0, -100}, {0, 0}},
      {"a group number no box has moves by 0", {{-10, 3, 0}, {-11, 3, 2}}, {0, -100}, {1, 0, -1}},
  };
  for (const auto& c : cases) {
    const std::vector<double> shift = place_boxes(c.boxes, c.limits);
    ASSERT_EQ(shift.size(), c.shift.size()) << c.what;
    for (std::size_t g = 0; g < shift.size(); ++g) {
      if (c.shift[g] == 0) {
        EXPECT_EQ(shift[g], 0.0) << c.what << ": group " << g;  // to the bit
      } else {
        EXPECT_NEAR(shift[g], c.shift[g], 1e-9) << c.what << ": group " << g;
      }
    }
    expect_clear(c.boxes, shift, c.limits, c.what);
  }
}

TEST(PlaceBoxes, RowsTallerTogetherThanTheColumnArePackedDownIt) {
  const std::vector<RowBox> boxes = rows({-1, -1, -1});
  const std::vector<double> shift = place_boxes(boxes, {0, -5});
  const std::vector<Extent> e = placed_extents(boxes, shift);
  EXPECT_NEAR(e[0].top, 0, 1e-9);
  EXPECT_NEAR(e[2].foot, -5, 1e-9);
  EXPECT_NEAR(e[0].foot - e[1].foot, 1, 1e-9);  // each 3 tall, overlapping the next by 2
  EXPECT_NEAR(e[1].foot - e[2].foot, 1, 1e-9);
}

TEST(FitColumn, AColumnTooFullShrinksItsTextsThenLeavesRowsOut) {
  std::vector<RowBox> sample_row = {{-50, 2.5, 0}, {-50, 3, 0}};  // a sample's number and figures
  const struct {
    const char* what;
    std::vector<RowBox> boxes;
    std::vector<char> required;
    double height;
    std::size_t left_out;  // how many rows
  } cases[] = {
      {"a column that moves its rows little keeps the standard height", even_rows(-50, 1, 7), {}, 3, 0},
      // nine rows at one depth spread 12 either way at 3; at 2.5, 10: in reach
      {"rows that would move too far shrink to the tallest height in reach", even_rows(-50, 0, 9), {}, 2.5, 0},
      {"the sample number of 2.5 is under the column's height", sample_row, {}, 3, 0},
      // sixteen rows 0.25 apart (0.05 m at 1:200): at 1.5 the ends move 9.4, at 1.6 10.1
      {"a short crowded stretch shrinks to the least height", even_rows(-60, 0.25, 16), {}, 1.5, 0},
      // four hundred 0.25 apart: 79 of 1.5 fit from the top rule to 10 below the last one's depth
      {"a long crowded stretch leaves rows out", even_rows(-10, 0.25, 400), {}, 1.5, 321},
      {"rows with an ore body stay", even_rows(-10, 0.25, 100), std::vector<char>(100, 1), 1.5, 0},
  };
  for (const auto& c : cases) {
    const ColumnLimits limits{0, -200};
    const ColumnFit fit = fit_column(c.boxes, limits, c.required);
    EXPECT_DOUBLE_EQ(fit.height, c.height) << c.what;
    EXPECT_EQ(std::count(fit.left_out.begin(), fit.left_out.end(), 1), static_cast<long>(c.left_out)) << c.what;
    EXPECT_EQ(fit.any_left_out(), c.left_out > 0) << c.what;
    expect_clear(c.boxes, fit.shift, limits, c.what, fit.height, fit.left_out);
    const bool only_required = !c.required.empty();
    if (only_required) continue;
    for (double s : fit.shift) EXPECT_LE(std::fabs(s), kFarthestMove + 1e-9) << c.what;
  }
}

TEST(FitColumn, RowsLeftOutAreSpreadAndRequiredOnesNeverGo) {
  // a crowded stretch of 200 rows 0.25 apart, every 25th required (a sample with an ore body)
  std::vector<RowBox> boxes = even_rows(-10, 0.25, 200);
  std::vector<char> required(200, 0);
  for (std::size_t i = 0; i < required.size(); i += 25) required[i] = 1;
  const ColumnLimits limits{0, -200};
  const ColumnFit fit = fit_column(boxes, limits, required);
  ASSERT_TRUE(fit.any_left_out());
  std::size_t longest_gap = 0, gap = 0;
  for (std::size_t i = 0; i < required.size(); ++i) {
    if (required[i]) {
      EXPECT_FALSE(fit.left_out[i]) << i;
    }
    gap = fit.left_out[i] ? gap + 1 : 0;
    longest_gap = std::max(longest_gap, gap);
  }
  // about one row in six stands (1.5 over 0.25), fewer after a required one that takes their
  // room, never a stretch left out whole
  EXPECT_LE(longest_gap, 12u);
  for (double s : fit.shift) EXPECT_LE(std::fabs(s), kFarthestMove) << "in reach";
  expect_clear(boxes, fit.shift, limits, "thinned", fit.height, fit.left_out);
}

TEST(FitColumn, AColumnOfRequiredRowsTooFullForTheChartIsPackedAtTheLeastHeight) {
  const std::vector<RowBox> boxes = even_rows(-1, 0.1, 20);
  const ColumnFit fit = fit_column(boxes, {0, -10}, std::vector<char>(20, 1));
  EXPECT_DOUBLE_EQ(fit.height, kLeastTextHeight);
  EXPECT_FALSE(fit.any_left_out());
  const std::vector<Extent> e = placed_extents(boxes, fit.shift, fit.height);
  EXPECT_NEAR(e.front().top, 0, 1e-9);
  EXPECT_NEAR(e.back().foot, -10, 1e-9);
}

}  // namespace
}  // namespace zelmar
