#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/zip/zip_archive.h"

namespace zelmar {

/// The shared string table of an Office Open XML workbook, held in one store.
class SharedStrings {
 public:
  /// Reads part `part` (none when empty). Throws ZipArchive::Failure.
  void read(const ZipArchive& archive, const std::string& part);
  void add(std::string_view s) {
    offsets_.push_back(store_.size());
    store_.append(s);
  }
  std::size_t size() const { return offsets_.size(); }
  /// String `index` (from 0); nothing past the end.
  std::optional<std::string_view> at(std::size_t index) const {
    if (index >= offsets_.size()) return std::nullopt;
    const std::uint64_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : store_.size();
    return std::string_view(store_).substr(offsets_[index], end - offsets_[index]);
  }

 private:
  std::string store_;
  std::vector<std::uint64_t> offsets_;
};

}  // namespace zelmar
