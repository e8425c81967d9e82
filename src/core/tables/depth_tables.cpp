#include "core/error.h"
#include "core/tables/sheet_tables.h"

namespace zelmar {

// placeholder until the survey tables land
void render_depth_tables(const DepthTables&, OutputBatch&) { throw Error("孔深孔斜表尚未实现"); }

}  // namespace zelmar
