#pragma once

#include <string>
#include <vector>

#include "core/exchange/output_folder.h"
#include "drawing/chart_scene.h"

namespace zelmar {

/// A file of the chart that is there but could not be read.
struct ChartFileFailure {
  std::string name;
  std::string message;  // the complete sentence: names the file, line and field
};

/// The chart as a folder holds it: which of the twelve exchange files were read, which are
/// missing and which could not be read, and the scene drawn from those that were read.
struct LoadedChart {
  ChartScene scene;
  std::vector<std::string> found;
  std::vector<std::string> missing;
  std::vector<ChartFileFailure> failed;
};

/// Reads every exchange file of the chart from the folder (files::kTable, in its order): the
/// twelve every chart has, missing when not there, and the others that are there.
LoadedChart load_chart(const OutputFolder& folder);

/// File names as the messages list them: joined by "、".
std::string listed(const std::vector<std::string>& names);

}  // namespace zelmar
