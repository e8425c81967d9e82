#pragma once

#include "core/chart/depth_scale.h"

namespace zelmar {

class BandLayout;
class OutputBatch;
class Workbook;
class ResolvedColumns;

/// "分析结果.wat": at each sample's depth, its ore body number (column 15), analysis number
/// (17) and grades (23 to 27), each in the standard text style; empty cells write nothing. A
/// grade that is no number and no usual mark throws Error naming the cell. With a `layout` (of
/// the samples' band) each sample's results stand where it puts the sample's row.
void render_analysis_results(const Workbook& workbook, const ResolvedColumns& columns, const DepthScale& scale,
                             OutputBatch& batch, bool fit_figures = false, const BandLayout* layout = nullptr);

/// Whether the workbook has any column the analysis results draw from.
bool has_analysis_columns(const ResolvedColumns& columns);

}  // namespace zelmar
