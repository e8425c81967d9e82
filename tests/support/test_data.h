#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"

namespace zelmar::testing {

/// A file of the test data folder, tests/data.
inline std::string data(const std::string& name) { return std::string(ZELMAR_TEST_DATA) + "/" + name; }

inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read " << path;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Every ordinary file of a folder, by its UTF-8 name; without the folder's bookkeeping
/// (".zelmar-folder" and the like), which is no part of a chart.
inline std::map<std::string, std::string> files_in(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = path_utf8(entry.path().filename());
    if (entry.is_regular_file() && !name.starts_with(".zelmar")) files[name] = file_bytes(entry.path());
  }
  return files;
}

}  // namespace zelmar::testing
