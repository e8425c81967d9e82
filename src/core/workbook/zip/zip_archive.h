#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/workbook/workbook_source.h"

struct zip;

namespace zelmar {

/// How far an entry may inflate. Declared sizes are never trusted: the bytes actually inflated
/// are counted as they come, against the bytes actually read from the file for them so far.
struct ZipLimits {
  std::uint64_t max_entry_bytes = std::uint64_t{1} << 30;  // 1 GiB
  std::uint64_t max_ratio = 1000;
  /// Below this many inflated bytes the ratio is not checked: a tiny part may compress well.
  std::uint64_t ratio_floor = std::uint64_t{1} << 20;
};

/// A zip archive opened for reading (libzip). Entries are inflated in chunks, never whole.
class ZipArchive {
 public:
  /// Throws ZipArchive::Failure with a Chinese reason when the source is no readable zip.
  explicit ZipArchive(const WorkbookSource& source, ZipLimits limits = {});
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  /// A reason the archive or one of its entries cannot be read, without the workbook's name.
  struct Failure {
    std::string reason;
  };

  /// Streams the inflated bytes of entry `name` to `sink`, chunk by chunk; false when there is
  /// no such entry. Throws Failure naming the entry when it is damaged or inflates too far.
  bool read(std::string_view name, const std::function<void(std::string_view)>& sink) const;
  /// The whole entry, for small parts: at most `max_bytes`, or Failure.
  std::optional<std::string> read_small(std::string_view name, std::size_t max_bytes) const;

 private:
  std::optional<std::uint64_t> index_of(std::string_view name) const;
  zip* archive_ = nullptr;
  ZipLimits limits_;
  const std::uint64_t* file_bytes_read_ = nullptr;  // counted by the archive's source
};

}  // namespace zelmar
