#include "core/exchange/scratch_names.h"

#include <atomic>
#include <charconv>
#include <string>

#include "core/exchange/exchange_files.h"
#include "core/platform/file_system.h"

namespace zelmar {

bool chart_file_name(std::string_view name) {
  if (name == kManifestFileName) return true;
  for (const ExchangeFile& f : files::kAll)
    if (f.name == name) return true;
  for (const ExchangeFile& f : files::kOptional)
    if (f.name == name) return true;
  for (const ExchangeFile& f : files::kSheetColumns)
    if (f.name == name) return true;
  return false;
}

std::string scratch_name(platform::FileSystem& fs, std::string_view suffix) {
  static std::atomic<unsigned long> counter{0};
  return ".zelmar-" + std::to_string(fs.process_id()) + "-" + std::to_string(++counter) + std::string(suffix);
}

std::optional<int> scratch_owner(std::string_view s) {
  constexpr std::string_view prefix = ".zelmar-";
  if (!s.starts_with(prefix)) return std::nullopt;
  if (!s.ends_with(".tmp") && !s.ends_with(".old")) return std::nullopt;
  const char* begin = s.data() + prefix.size();
  const char* end = s.data() + s.size() - 4;
  int pid = 0;
  std::size_t n = 0;
  const auto [next, ec] = std::from_chars(begin, end, pid);
  if (ec != std::errc() || next == begin || next == end || *next != '-' || pid <= 0) return std::nullopt;
  // the counter: digits only, so that a name like ".zelmar-1-../x.old" is no scratch name
  const auto [last, counted] = std::from_chars(next + 1, end, n);
  if (counted != std::errc() || last != end) return std::nullopt;
  return pid;
}

}  // namespace zelmar
