#pragma once

#include <string>

namespace zelmar {

class OutputBatch;

/// The frame dialog's fields as typed, with the dialog's defaults.
struct HoleHeader {
  std::string title = "**矿区**矿段ZK****钻孔综合柱状图";
  std::string start_date = "2012年3月23日";  // 开孔时间
  std::string end_date = "2012年4月5日";     // 终孔时间
  std::string depth = "500";                 // 孔深, metres as typed
  std::string azimuth = "0";                 // 方位角
  std::string dip = "90";                    // 倾角
  std::string x = "0";
  std::string y = "0";
  std::string h = "0";
};

/// "图框.wat" and "图框.wal". The depth is read first: a depth that is no number throws Error
/// and nothing is added to the batch.
void render_frame(const HoleHeader& header, OutputBatch& batch);

}  // namespace zelmar
