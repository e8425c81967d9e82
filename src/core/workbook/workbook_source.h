#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zelmar {

/// Where a reader finds a workbook's bytes: a file, read only as far as the reader needs it, or
/// bytes already in memory, which must outlive the reading.
struct WorkbookSource {
  WorkbookSource(const std::filesystem::path& path) : file(path) {}
  explicit WorkbookSource(std::string_view in_memory) : bytes(in_memory) {}

  std::optional<std::filesystem::path> file;  // none when the bytes are in memory
  std::string_view bytes;
};

}  // namespace zelmar
