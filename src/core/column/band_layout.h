#pragma once

#include <string>
#include <vector>

#include "core/chart/chart_layout.h"
#include "core/chart/depth_scale.h"
#include "core/layout/text_layout.h"

namespace zelmar {

class OutputBatch;
class ResolvedColumns;
class Workbook;

/// Where the rows of a band stand when the chart keeps its texts clear of each other. The texts
/// of one row (a run's six figures, a layer's five, a sample's figures with its analysis results)
/// are one box, which stands above the row's depth unless another row's is in its way.
class BandLayout {
 public:
  /// The rows of `band` laid out as fit_column lays a column out, between the chart's top rule
  /// and the rule at `final_depth` (or the deepest row, when that is deeper), at `scale`. The
  /// samples' rows take the analysis results `columns` finds (null: none) into their boxes,
  /// and a sample with an ore body number is never left out. Reads the cells without judging
  /// them: a cell the commands refuse is theirs to name.
  BandLayout(Band band, const Workbook& workbook, const ResolvedColumns* columns, const DepthScale& scale,
             double final_depth);

  /// How far the texts of a row of the band's sheet move along y: 0 where they stand at its depth.
  double shift(int row) const;
  /// Whether the band had no room for the row's texts.
  bool left_out(int row) const;
  /// The band's text height: every figure at most this tall and wide.
  double height() const { return fit_.height; }
  /// The y of a row's depth, where its texts stand unless moved.
  double depth_y(int row) const;
  /// The rows the layout lays out: from the sheet's first data row to its last.
  int first_row() const { return first_row_; }
  int last_row() const { return first_row_ + static_cast<int>(depths_.size()) - 1; }

  /// What the user is told about the band: its text height cut, and the rows left out by their
  /// depth with the scale at which all would be written. Empty when the band has room.
  std::string notice() const;

 private:
  ColumnFit fit_at(const DepthScale& scale) const;

  Band band_;
  const Workbook& workbook_;
  DepthScale scale_;
  double final_depth_;
  int first_row_;
  std::vector<double> depths_;   // by row from first_row_: the row's depth in metres
  std::vector<char> has_texts_;  // the row writes any text
  std::vector<char> required_;   // a sample with an ore body number
  ColumnFit fit_;
};

/// "引线.wal": a leader for every row of the three bands whose texts moved off its depth, from
/// the depth at the band's left edge to the middle of the row's first text. The bands are laid
/// out as their commands lay them out; their notices go to the batch.
void render_leaders(const Workbook& workbook, const ResolvedColumns& columns, const DepthScale& scale,
                    double final_depth, OutputBatch& batch);

}  // namespace zelmar
