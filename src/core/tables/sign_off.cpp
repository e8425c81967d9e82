#include "core/exchange/fixed_records.h"
#include "core/tables/block_layout.h"
#include "core/tables/chart_blocks.h"

namespace zelmar {
namespace {

// the company line, the title line, then the four columns of the grid, each from the top down
constexpr BlockText kSignOffTexts[] = {
    // record, cell, x, below y_E, ordinal, height, width, spacing
    {1, 1, 468.21998, 14.3021, 1, 5, 5, 2},
    {2, 2, 453.5338, 24, 2, 4, 4, 0.5},
    {3, 3, 453.6171404, 32.3021, 3, 3.5, 3.5, 0},
    {4, 7, 453.6171404, 40.3021, 4, 3.5, 3.5, 0},
    {5, 11, 453.6171404, 48.3021, 5, 3.5, 3.5, 0},
    {6, 15, 453.6171404, 56.3021, 6, 3.5, 3.5, 0},
    {7, 19, 453.6171404, 64.3021, 7, 3.5, 3.5, 0},
    {8, 4, 475.9591, 32.3021, 3, 3.5, 3.5, 1.5},
    {9, 8, 475.9591, 40.3021, 4, 3.5, 3.5, 1.5},
    {10, 12, 475.9591, 48.3021, 5, 3.5, 3.5, 1.5},
    {11, 16, 475.9591, 56.3021, 6, 3.5, 3.5, 1.5},
    {12, 20, 475.9591, 64.3021, 7, 3.5, 3.5, 1.5},
    {13, 5, 498.0319, 32.3021, 3, 3.5, 3.5, 0},
    {14, 9, 498.0319, 40.3021, 4, 3.5, 3.5, 0},
    {15, 13, 498.0319, 48.3021, 5, 3.5, 3.5, 0},
    {16, 17, 498.0319, 56.3021, 6, 3.5, 3.5, 0},
    {17, 21, 498.0319, 64.3021, 7, 3.5, 3.5, 0},
    {18, 6, 521.294, 32.3021, 3, 3.5, 3.5, 2},
    {19, 10, 521.294, 40.3021, 4, 3.5, 3.5, 0},
    {20, 14, 519.294, 48.3021, 5, 3.5, 3.5, 0},
    {21, 18, 525.294, 56.3021, 6, 3.5, 3.5, 0},
    {22, 22, 525.294, 64.3021, 7, 3.5, 3.5, 0},
};
static_assert(numbered_from(kSignOffTexts, 1));

// a box 90 wide from y_E - 6 to y_E - 66; the inner rules divide only the five lower rows
constexpr BlockRule kSignOffRules[] = {
    // record, x1, below y_E, x2, below y_E, length
    {1, 450, 6, 540, 6, 90},
    {2, 450, 16, 540, 16, 90},
    {3, 450, 26, 540, 26, 90},
    {4, 450, 34, 540, 34, 90},
    {5, 450, 42, 540, 42, 90},
    {6, 450, 50, 540, 50, 90},
    {7, 450, 58, 540, 58, 90},
    {8, 450, 66, 540, 66, 90},
    {9, 450, 6, 450, 66, 60},
    {10, 470, 26, 470, 66, 40},
    {11, 495, 26, 495, 66, 40},
    {12, 515, 26, 515, 66, 40},
    {13, 540, 6, 540, 66, 60},
};
static_assert(numbered_from(kSignOffRules, 1));

}  // namespace

void render_sign_off(const SignOffBlock& block, const DepthScale& scale, OutputBatch& batch) {
  write_block({.points = files::kSignOffPoints, .texts = kSignOffTexts, .lines = files::kSignOffLines, .rules = kSignOffRules, .integer_x = false},
                    block.cells, block.depth, scale, batch);
}

}  // namespace zelmar
