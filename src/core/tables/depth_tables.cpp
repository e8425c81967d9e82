#include <algorithm>

#include "core/exchange/fixed_records.h"
#include "core/base/numbers.h"
#include "core/tables/block_layout.h"
#include "core/tables/chart_blocks.h"

namespace zelmar {
namespace {

constexpr BlockText kSurveyTitles[] = {
    // record, text, x, below y_E, ordinal, height, width, spacing
    {1, "孔深检查测量结果表", 32.518, 15.5, 1, 7, 7, 6},
    {2, "钻孔弯曲度测量结果表", 240.98, 15.5, 1, 7, 7, 6},
};
static_assert(numbered_from(kSurveyTitles, 1));

// x integers; the deviation table (x 207 to 390) first, then the depth-check table (x 0 to 183)
constexpr BlockRule kSurveyRules[] = {
    // record, x1, below y_E, x2, below y_E, length
    {1, 207, 66, 390, 66, 183},
    {2, 217, 58, 390, 58, 173},
    {3, 217, 50, 390, 50, 173},
    {4, 217, 42, 390, 42, 173},
    {5, 217, 34, 390, 34, 173},
    {6, 207, 26, 390, 26, 183},
    {7, 207, 26, 207, 66, 40},
    {8, 217, 26, 217, 66, 40},
    {9, 240, 26, 240, 66, 40},
    {10, 255, 26, 255, 58, 32},
    {11, 270, 26, 270, 58, 32},
    {12, 285, 26, 285, 58, 32},
    {13, 300, 26, 300, 58, 32},
    {14, 315, 26, 315, 58, 32},
    {15, 330, 26, 330, 58, 32},
    {16, 345, 26, 345, 58, 32},
    {17, 360, 26, 360, 58, 32},
    {18, 375, 26, 375, 58, 32},
    {19, 390, 26, 390, 66, 40},
    {20, 0, 66, 183, 66, 183},
    {21, 10, 56, 183, 56, 173},
    {22, 10, 46, 183, 46, 173},
    {23, 10, 36, 183, 36, 173},
    {24, 0, 26, 183, 26, 183},
    {25, 0, 26, 0, 66, 40},
    {26, 10, 26, 10, 66, 40},
    {27, 33, 26, 33, 66, 40},
    {28, 48, 26, 48, 66, 40},
    {29, 63, 26, 63, 66, 40},
    {30, 78, 26, 78, 66, 40},
    {31, 93, 26, 93, 66, 40},
    {32, 108, 26, 108, 66, 40},
    {33, 123, 26, 123, 66, 40},
    {34, 138, 26, 138, 66, 40},
    {35, 153, 26, 153, 66, 40},
    {36, 168, 26, 168, 66, 40},
    {37, 183, 26, 183, 66, 40},
};
static_assert(numbered_from(kSurveyRules, 1));

}  // namespace

void render_depth_tables(const DepthTables& tables, const DepthScale& scale, OutputBatch& batch,
                         std::optional<double> hole_depth) {
  const double depth = read_depth_field("终孔孔深", tables.depth, scale);
  if (tables.grid)
    write_survey_grid(checked_survey_grid(*tables.grid, std::max(depth, hole_depth.value_or(depth))), scale.y(depth),
                      batch);
  write_block({.points = files::kDepthTablePoints, .texts = kSurveyTitles, .lines = files::kDepthTableLines, .rules = kSurveyRules, .integer_x = true},
                    {}, tables.depth, scale, batch);
}

}  // namespace zelmar
