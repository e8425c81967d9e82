#include "core/exchange/numbers.h"
#include "core/frame/hole_header.h"

namespace zelmar {

void render_frame(const HoleHeader& header, OutputBatch& batch) {
  const double depth = read_depth_field("终孔孔深", header.depth);
  write_frame_annotations(header, batch);
  write_frame_lines(depth, batch);
}

}  // namespace zelmar
