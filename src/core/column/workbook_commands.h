#pragma once

#include <filesystem>

namespace zelmar {

class DrillingWorkbook;
class OutputBatch;

/// The four commands that fill the chart body from the drilling workbook. Each reads and
/// converts all it needs before anything is committed: a bad cell throws Error and the batch
/// is simply not committed.

/// "回次线.wal", "分层线.wal", "样品线.wal": a boundary line at the lower end of every run,
/// layer and sample.
void render_interval_lines(DrillingWorkbook& workbook, OutputBatch& batch);

/// "回次点.wat": the run table. Returns false, writing nothing, when the marker file exists.
bool render_run_annotations(DrillingWorkbook& workbook, const std::filesystem::path& marker,
                            OutputBatch& batch);

/// "分层点.wat": the layer figures.
void render_layer_annotations(DrillingWorkbook& workbook, OutputBatch& batch);

/// "样品点.wat": the sample table. Returns false, writing nothing, when the marker file exists.
bool render_sample_annotations(DrillingWorkbook& workbook, const std::filesystem::path& marker,
                               OutputBatch& batch);

}  // namespace zelmar
