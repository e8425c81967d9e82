#include "core/base/numbers.h"
#include "core/frame/hole_header.h"

namespace zelmar {

void render_frame(const HoleHeader& header, const DepthScale& scale, OutputBatch& batch) {
  const double depth = read_depth_field("终孔孔深", header.depth, scale);
  write_frame_annotations(header, scale, batch);
  write_frame_lines(depth, scale, batch);
}

}  // namespace zelmar
