#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart/chart_layout.h"
#include "core/chart/depth_scale.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"
#include "core/sheets/sheet_table.h"

namespace zelmar {

class Workbook;

/// The standard text style's height and how far a text keeps from a column's rules.
inline constexpr double kTextHeight = 3;
inline constexpr double kRuleMargin = 0.5;
/// From one line's foot to the next where characters stand one a line.
inline constexpr double kStackPitch = 4;

/// The foot of a line of the standard style whose middle lies at y.
inline double foot_at_middle(double y) { return y - kTextHeight / 2; }

/// A text of the standard style centred between the rules `left` and `right`, its foot at
/// `foot`; narrower, its height kept, when it is wider than the room 0.5 inside the rules.
AnnotationRecord centred_text(double left, double right, double foot, std::string text);
/// The same from 0.5 right of `left`.
AnnotationRecord left_text(double left, double right, double foot, std::string text);
/// The characters of a text one a line, each centred between the rules; the first line's foot
/// at `foot`, the others 4 below one another.
std::vector<AnnotationRecord> stacked_text(double left, double right, double foot, std::string_view text);
/// Whether a text of the standard style fits between the rules, 0.5 inside each.
bool fits(double left, double right, std::string_view text);

/// Where a text record stands on paper, as the exchange files' viewer draws it: from its anchor
/// (the foot's left end) right by its characters' widths (an ASCII character half its width
/// value, any other the whole) and up by its height.
struct TextBox {
  double left, bottom, right, top;
};
TextBox text_box(const AnnotationRecord& record);

/// A straight line of the chart from (x1, y1) to (x2, y2).
struct LineSegment {
  double x1, y1, x2, y2;
};
/// The pieces of a line that lie outside every box grown by `margin` on each side, in their
/// order along it; the whole line when it crosses none.
std::vector<LineSegment> clear_of(const LineSegment& line, std::span<const TextBox> boxes, double margin);
/// How far the lines of a column keep from its texts.
inline constexpr double kTextClearance = 0.3;

/// Writes a line with the pen: its ends to 0.0001 mm and its length.
void write_line(ExchangeWriter& writer, double pen, const LineSegment& line);

/// The tick that marks a record's depth at a column's left rule, and its pen.
inline constexpr double kTickLength = 1.5;
inline constexpr double kTickPen = 0.1;
/// The texts of a record at a depth marked by a tick at the column's left rule, each line of
/// the standard style centred between the rules (narrower when it is wider than the room). A
/// single line that stands clear of the tick is centred on the depth; otherwise the first line
/// stands above the depth and the rest below it, 4 apart, so that the tick runs through the gap
/// between two lines (a single line stands just below the depth).
std::vector<AnnotationRecord> ticked_lines(const ChartColumn& column, double y, std::span<const std::string> lines);
/// Whether a line of the standard style centred between a column's rules stands clear of its tick.
bool clear_of_tick(const ChartColumn& column, std::string_view text);
/// The tick itself.
LineSegment depth_tick(const ChartColumn& column, double y);

/// Blocks of lines stacked down a column (the remarks, the structure's labels), in the order of
/// their wanted places: each at its wanted foot (its first line's) unless that is above the last
/// line of the block before or above `highest`; then, from the deepest up, those whose last line
/// is below `lowest` lifted, each above the one after it. A block has `wanted`, `foot` and
/// `moved` (off its wanted place); `drop(block)` is from its first line's foot to its last's, and
/// may change with `moved`; blocks stand `pitch` apart, as lines do.
template <class Block, class Drop>
void stack_blocks(std::vector<Block>& blocks, double highest, double lowest, double pitch, Drop drop) {
  constexpr double kSame = 1e-6;
  for (Block& b : blocks) {
    b.foot = std::min(b.wanted, highest);
    b.moved = b.foot < b.wanted - kSame;
    highest = b.foot - drop(b) - pitch;
  }
  for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
    if (b->foot - drop(*b) >= lowest - kSame) break;
    b->moved = true;
    b->foot = lowest + drop(*b);
    lowest = b->foot + pitch;
  }
}

/// The named sheet a command draws from, with every column it needs: Error naming what to add
/// when it lacks one.
SheetTable sheet_to_draw(const Workbook& workbook, NamedSheet id);

}  // namespace zelmar
