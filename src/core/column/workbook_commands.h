#pragma once

#include "core/chart/chart_layout.h"

namespace zelmar {

class BandLayout;
class Workbook;
class OutputBatch;
struct ExchangeFile;

/// The commands that fill the chart body from the drilling workbook. Each reads and converts
/// all it needs before anything is committed: a bad cell throws Error and the batch is simply
/// not committed. Every y is a depth at the scale.

/// "回次线.wal", "分层线.wal", "样品线.wal": a boundary line at the lower end of every run,
/// layer and sample, across the columns of its band.
void render_interval_lines(const Workbook& workbook, const DepthScale& scale, OutputBatch& batch);

/// The figures of a band's columns, one record per column with a figure and row of the band's
/// sheet, at the row's depth: "回次点.wat", "分层点.wat", "样品点.wat". With `fit_figures` a
/// figure wider than the room to its column's right rule is written narrower, and one that stands
/// on its column's left rule (the sample number) is moved clear of it. With a `layout` each row
/// stands where it puts it, at its text height, and its notice goes to the batch; without, at
/// its depth.
void write_band_figures(Band band, const ExchangeFile& file, const Workbook& workbook, const DepthScale& scale,
                        OutputBatch& batch, bool fit_figures = false, const BandLayout* layout = nullptr);

}  // namespace zelmar
