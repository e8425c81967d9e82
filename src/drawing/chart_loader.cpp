#include "drawing/chart_loader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/base/path_text.h"
#include "core/error.h"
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
  // the twelve files, then those of the optional columns, which are not missed when absent
  std::vector<std::pair<const ExchangeFile*, bool>> all;
  for (const ExchangeFile& file : files::kAll) all.emplace_back(&file, false);
  for (const ExchangeFile& file : files::kOptional) all.emplace_back(&file, true);
  for (const ExchangeFile& file : files::kSheetColumns) all.emplace_back(&file, true);
  for (const auto& [entry, optional] : all) {
    const ExchangeFile& file = *entry;
    const std::string name(file.name);
    try {
      auto bytes = folder.read(name);
      if (!bytes) {
        if (!optional) chart.missing.push_back(name);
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
      chart.scene.set_layer(file.name.substr(0, file.name.rfind('.')));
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
  // the files in the order of the tables, whether read or not
  const auto order = [&all](const std::string& a, const std::string& b) {
    const auto at = [&all](const std::string& n) {
      return std::find_if(all.begin(), all.end(), [&](const auto& f) { return f.first->name == n; });
    };
    return at(a) < at(b);
  };
  std::sort(chart.failed.begin(), chart.failed.end(), [&](const auto& a, const auto& b) { return order(a.name, b.name); });
  return chart;
}

std::string listed(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : "、") + n;
  return s;
}

}  // namespace zelmar
