#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"

namespace zelmar::testing {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = std::filesystem::temp_directory_path() / ("zelmar-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no temporary folder could be made");
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& utf8_name) const { return path_ / utf8_path(utf8_name); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// The names in the folder, sorted (UTF-8).
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : snapshot_of(path_)) out.push_back(name);
    return out;
  }
  /// Every entry of a folder with its bytes, sorted by name, for comparing before and after.
  using Snapshot = std::vector<std::pair<std::string, std::string>>;
  static Snapshot snapshot_of(const std::filesystem::path& folder) {
    Snapshot out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      std::string bytes = "<dir>";
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      out.emplace_back(path_utf8(e.path().filename()), std::move(bytes));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  /// The same for the folder and every folder in it, each entry by its path under `folder`.
  static Snapshot tree_of(const std::filesystem::path& folder) {
    Snapshot out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      std::string bytes = "<dir>";
      if (e.is_symlink()) {
        bytes = "<link " + path_utf8(std::filesystem::read_symlink(e.path())) + ">";
      } else if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      } else if (!e.is_directory()) {
        bytes = "<other>";
      }
      out.emplace_back(path_utf8(e.path().lexically_relative(folder).generic_u8string()), std::move(bytes));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace zelmar::testing
