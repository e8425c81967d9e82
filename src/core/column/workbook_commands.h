#pragma once

namespace zelmar {

class Workbook;
class OutputBatch;

/// The four commands that fill the chart body from the drilling workbook. Each reads and
/// converts all it needs before anything is committed: a bad cell throws Error and the batch
/// is simply not committed.

/// "回次线.wal", "分层线.wal", "样品线.wal": a boundary line at the lower end of every run,
/// layer and sample.
void render_interval_lines(const Workbook& workbook, OutputBatch& batch);

/// "回次点.wat": the run table.
void render_run_annotations(const Workbook& workbook, OutputBatch& batch);

/// "分层点.wat": the layer figures.
void render_layer_annotations(const Workbook& workbook, OutputBatch& batch);

/// "样品点.wat": the sample table.
void render_sample_annotations(const Workbook& workbook, OutputBatch& batch);

}  // namespace zelmar
