#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zelmar {

/// One text of a chart column as it stands along the depth axis, y upwards as the exchange
/// files have it: the lower edge where its depth puts it, its height, and the group it moves
/// with (the texts of one table row move together, so that the row still reads across).
struct RowBox {
  double foot;
  double height;
  std::size_t group;
};

/// Where a column's texts may stand: from the chart's top rule (y 0) down to its bottom rule (the
/// y of the final depth).
struct ColumnLimits {
  double top = 0;
  double bottom = 0;
};

/// Texts that overlap by less than this are clear of each other: what is left of rounding the
/// depths, not a collision.
inline constexpr double kLayoutSlack = 1e-6;

/// How far each group moves along y (up is positive), by group number: the least total of
/// squared moves, one a group, that keeps the groups in the order of their depths (the lower
/// edge of their lowest text; a tie by group number) with no group overlapping the next and
/// every group between the limits. A group in no other's way and inside the limits moves by
/// exactly 0, so that its texts keep their bytes. Groups taller together than the room between
/// the limits are packed down it, each overlapping the next by an even share of what is missing.
/// A group number no box has moves by 0.
std::vector<double> place_boxes(std::span<const RowBox> boxes, const ColumnLimits& limits);

/// What the chart asks of a column's texts: the standard height, the least a text may shrink
/// to on paper, and how far a text may move from its depth before the column is too full for it.
inline constexpr double kStandardTextHeight = 3;
inline constexpr double kLeastTextHeight = 1.5;
inline constexpr double kFarthestMove = 10;

/// A column laid out.
struct ColumnFit {
  /// Every text of the column at most this tall (its width shrinks with it): the standard
  /// height unless the column was too full for it.
  double height = kStandardTextHeight;
  std::vector<double> shift;   // by group, as place_boxes gives it
  std::vector<char> left_out;  // by group: the column had no room for the group's texts
  bool shrunk() const { return height < kStandardTextHeight; }
  /// Whether any group was left out.
  bool any_left_out() const;
};

/// Lays a column's texts out. The boxes are placed as place_boxes places them. Where that moves
/// a group further than kFarthestMove, or the groups do not fit between the limits, the
/// column is too full: every text's height is cut to the tallest (in tenths of a millimetre,
/// not below kLeastTextHeight) at which no group moves further. When even the least height is
/// too tall, groups are left out where they crowd: of the groups from the top down, each is
/// kept that can stand within reach of its depth below the ones kept before it, and every one
/// `required` marks (by group number; none when it is shorter); while the placement of those
/// still moves one too far, the reach of that sweep narrows, down to none.
ColumnFit fit_column(std::span<const RowBox> boxes, const ColumnLimits& limits, std::span<const char> required = {});

}  // namespace zelmar
