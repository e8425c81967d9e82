#include "drawing/chart_loader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/exchange_files.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

/// At most as many records as a file can hold: a point record is a line, a line record five.
std::size_t most_records(const std::string& bytes, Layout layout) {
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  return layout == Layout::Point ? lines : lines / 5 + 1;
}

}  // namespace

LoadedChart load_chart(const OutputFolder& folder) {
  LoadedChart chart;
  struct Read {
    const ExchangeFile* file;
    std::string bytes;
  };
  std::vector<Read> read;
  std::size_t texts = 0, segments = 0;
  // in the table's order; only the files every chart has are missed when absent
  for (const ExchangeFile& file : files::kTable) {
    const std::string name(file.name);
    try {
      auto bytes = folder.read(name);
      if (!bytes) {
        if (file.presence == Presence::Always) chart.missing.push_back(name);
        continue;
      }
      (file.layout == Layout::Point ? texts : segments) += most_records(*bytes, file.layout);
      read.push_back({&file, std::move(*bytes)});
    } catch (const Error& e) {
      chart.failed.push_back({name, e.what()});
    }
  }
  chart.scene.reserve(segments, texts);
  for (Read& r : read) {
    const ExchangeFile& file = *r.file;
    const std::string name(file.name);
    const ChartScene::Mark start = chart.scene.mark();
    try {
      chart.scene.set_layer(file.stem());
      // a file's last block is the chart's: each block replaces the one before
      read_exchange(name, r.bytes, file.layout,
                    {[&](int, int) { chart.scene.truncate(start); },
                     [&](const AnnotationRecord& a, int line) { chart.scene.add(a, line); },
                     [&](const LineRecord& l, int line) { chart.scene.add(l, line); }});
      chart.found.push_back(name);
    } catch (const Error& e) {
      chart.scene.truncate(start);
      chart.failed.push_back({name, e.what()});
    }
    std::string().swap(r.bytes);
  }
  // the files in the order of the table, whether read or not
  std::sort(chart.failed.begin(), chart.failed.end(),
            [](const auto& a, const auto& b) { return find_exchange_file(a.name) < find_exchange_file(b.name); });
  return chart;
}

std::string listed(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : "、") + n;
  return s;
}

}  // namespace zelmar
