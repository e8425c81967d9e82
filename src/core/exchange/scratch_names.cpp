#include "core/exchange/scratch_names.h"

#include <atomic>
#include <charconv>
#include <string>

#include "core/base/path_name.h"
#include "core/exchange/exchange_files.h"
#include "core/platform/file_system.h"

namespace zelmar {

bool chart_file_name(std::string_view name) { return name == kManifestFileName || find_exchange_file(name); }

std::optional<std::string_view> kept_name_use(std::string_view name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  // our names are in lower case and NFC: their keys are themselves
  const std::string key = folder_name_key(name);
  if (find_exchange_file(key)) return "柱状图交换文件";
  if (key == kManifestFileName) return "输出文件夹的清单文件";
  if (key == kJournalFileName) return "输出文件夹的提交记录";
  if (key == kLockFileName) return "输出文件夹的锁文件";
  if (scratch_owner(key)) return "本程序的临时文件";
  return std::nullopt;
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
