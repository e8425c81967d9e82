#include "core/exchange/scratch_names.h"

#include <atomic>
#include <charconv>
#include <string>

#include "core/platform/file_system.h"

namespace zelmar {

std::filesystem::path scratch_path(platform::FileSystem& fs, const std::filesystem::path& folder,
                                   std::string_view suffix) {
  static std::atomic<unsigned long> counter{0};
  const std::string name = ".zelmar-" + std::to_string(fs.process_id()) + "-" + std::to_string(++counter) +
                           std::string(suffix);
  return folder / name;
}

std::optional<int> scratch_owner(const std::filesystem::path& name) {
  const std::string s = name.filename().string();
  constexpr std::string_view prefix = ".zelmar-";
  if (s.rfind(prefix, 0) != 0) return std::nullopt;
  if (!s.ends_with(".tmp") && !s.ends_with(".old")) return std::nullopt;
  const char* begin = s.data() + prefix.size();
  const char* end = s.data() + s.size();
  int pid = 0;
  const auto [next, ec] = std::from_chars(begin, end, pid);
  if (ec != std::errc() || next == begin || next == end || *next != '-') return std::nullopt;
  return pid;
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace zelmar
