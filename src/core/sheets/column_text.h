#pragma once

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

/// A point file of one text a record, centred in a column of the chart with its middle at the
/// record's depth: `text_of(record)` gives the depth and the text.
template <class Records, class TextOf>
void write_centred_texts(OutputBatch& batch, const ExchangeFile& file, int column_number, const DepthScale& scale,
                         const Records& records, TextOf text_of) {
  const ChartColumn& column = chart_column(column_number);
  ExchangeWriter writer(batch);
  writer.open(file);
  for (const auto& record : records) {
    auto [depth, text] = text_of(record);
    writer.write_annotation(centred_text(column.left, column.right, foot_at_middle(scale.y(depth)), std::string(text)));
  }
  writer.close();
}

/// The named sheet a command draws from, with every column it needs: Error naming what to add
/// when it lacks one.
SheetTable sheet_to_draw(const Workbook& workbook, NamedSheet id);

}  // namespace zelmar
