#pragma once

#include <string>

#include "core/chart/chart_layout.h"
#include "core/chart/depth_scale.h"
#include "core/chart/chart_defaults.h"

namespace zelmar {

class OutputBatch;

/// The frame dialog's fields as typed, with the dialog's defaults.
struct HoleHeader {
  std::string title{kDefaultTitle};
  std::string start_date = "2012年3月23日";  // 开孔日期
  std::string end_date = "2012年4月5日";     // 终孔日期
  std::string depth{kDefaultDepth};          // 孔深, metres as typed
  std::string azimuth = "0";                 // 方位角
  std::string dip = "90";                    // 倾角
  std::string x = "0";
  std::string y = "0";
  std::string h = "0";
  /// The grade headings of columns 23 to 27.
  GradeHeadings analyses = {"Mo", "Wo3", "", "", ""};
};

/// "图框.wat" and "图框.wal". The depth is read first: a depth that is no number throws Error
/// and nothing is added to the batch.
void render_frame(const HoleHeader& header, const DepthScale& scale, OutputBatch& batch);

/// "图框.wat": the title, the hole header block (collar coordinates included), the column
/// headings, units and column numbers; after them a record for each non-empty grade heading of
/// columns 25 to 27. No position depends on the depth; the scale heading
/// of the lithological column names the scale.
void write_frame_annotations(const HoleHeader& header, const DepthScale& scale, OutputBatch& batch);

/// "图框.wal": the frame's 41 rules, the bottom border and the column separators down to the
/// chart bottom, the depth at the scale.
void write_frame_lines(double depth, const DepthScale& scale, OutputBatch& batch);

}  // namespace zelmar
