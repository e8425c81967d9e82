#include "core/error.h"
#include "core/frame/hole_header.h"

namespace zelmar {

// placeholder until the frame tables land
void render_frame(const HoleHeader&, OutputBatch&) { throw Error("图框尚未实现"); }

}  // namespace zelmar
