#include "core/appended_files.h"

namespace zelmar {

int exchange_block_count(std::string_view bytes, Layout layout) {
  const std::string_view magic = magic_line(layout);
  int blocks = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find('\n', at);
    std::string_view line = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == magic) ++blocks;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return blocks;
}

}  // namespace zelmar
