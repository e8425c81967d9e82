#pragma once

#include <filesystem>
#include <string>

namespace zelmar {

/// A path from a UTF-8 string, and back.
std::filesystem::path utf8_path(const std::string& utf8);
std::string path_utf8(const std::filesystem::path& path);

}  // namespace zelmar
