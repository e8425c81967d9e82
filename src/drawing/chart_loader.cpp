#include "drawing/chart_loader.h"

#include "core/error.h"
#include "core/exchange/exchange_files.h"

namespace zelmar {

namespace {

/// Reads one file into the chart; a file that is not there is missing unless it is optional.
void load_file(const OutputFolder& folder, const ExchangeFile& file, bool optional, LoadedChart& chart) {
  const std::string name(file.name);
  try {
    const auto bytes = folder.read(name);
    if (!bytes) {
      if (!optional) chart.missing.push_back(name);
      return;
    }
    ChartScene drawn;  // the file's last block
    read_exchange(name, *bytes, file.layout,
                  {[&](int, int) { drawn = ChartScene(); }, [&](const AnnotationRecord& r) { drawn.add(r); },
                   [&](const LineRecord& r) { drawn.add(r); }});
    chart.scene.append(std::move(drawn));
    chart.found.push_back(name);
  } catch (const Error& e) {
    chart.failed.push_back({name, e.what()});
  }
}

}  // namespace

LoadedChart load_chart(const OutputFolder& folder) {
  LoadedChart chart;
  for (const ExchangeFile& file : files::kAll) load_file(folder, file, false, chart);
  for (const ExchangeFile& file : files::kOptional) load_file(folder, file, true, chart);
  return chart;
}

std::string listed(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : "、") + n;
  return s;
}

}  // namespace zelmar
