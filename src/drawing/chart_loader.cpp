#include "drawing/chart_loader.h"

#include "core/error.h"
#include "core/exchange/exchange_files.h"

namespace zelmar {

LoadedChart load_chart(const OutputFolder& folder) {
  LoadedChart chart;
  for (const ExchangeFile& file : files::kAll) {
    const std::string name(file.name);
    try {
      const auto bytes = folder.read(name);
      if (!bytes) {
        chart.missing.push_back(name);
        continue;
      }
      const std::string_view layer = file.name.substr(0, file.name.rfind('.'));
      ChartScene drawn;  // the file's last block
      read_exchange(name, *bytes, file.layout,
                    {[&](int, int) {
                       drawn = ChartScene();
                       drawn.set_layer(layer);
                     },
                     [&](const AnnotationRecord& r) { drawn.add(r); },
                     [&](const LineRecord& r) { drawn.add(r); }});
      chart.scene.append(std::move(drawn));
      chart.found.push_back(name);
    } catch (const Error& e) {
      chart.failed.push_back({name, e.what()});
    }
  }
  return chart;
}

std::string listed(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : "、") + n;
  return s;
}

}  // namespace zelmar
