#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/large_allocator.h"
#include "core/workbook/workbook_source.h"

namespace zelmar {

/// The container of an .xls file: a small file system of sectors. Reads the header, the
/// allocation table (from the header's and the index sectors' lists), the directory and the
/// short-sector table, and then single streams. Every sector number, chain and size is checked
/// against the file before anything is allocated for it; a damaged container throws XlsFailure.
class CompoundFile {
 public:
  struct Stream {
    std::u16string name;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };

  explicit CompoundFile(const WorkbookSource& source);

  /// The stream of that name (ASCII letters in any case), or nothing.
  std::optional<Stream> find(std::u16string_view name) const;
  /// The bytes of a stream; `part` names it in messages ("Workbook 流").
  LargeBytes read(const Stream& stream, std::string_view part);

 private:
  std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                   std::uint64_t sector_limit, std::optional<std::uint64_t> needed,
                                   std::string_view part) const;
  void read_at(std::uint64_t offset, char* out, std::size_t count, std::string_view part);
  LargeBytes read_sectors(const std::vector<std::uint32_t>& sectors, std::uint64_t size, std::string_view part);
  std::vector<std::uint32_t> read_table(const std::vector<std::uint32_t>& sectors, std::string_view part);
  void read_fat(const std::string& header);
  void read_directory(std::uint32_t first_sector);
  void check_size(const Stream& stream, std::string_view part) const;

  std::ifstream file_;     // when the source is a file
  std::string_view bytes_;  // when it is in memory
  std::uint64_t file_size_ = 0;
  std::uint32_t sector_size_ = 512;
  std::uint64_t sector_count_ = 0;  // whole or partial sectors after the header
  std::uint32_t mini_cutoff_ = 4096;
  bool version4_ = false;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> mini_fat_;
  std::vector<Stream> streams_;
  Stream root_;
  std::optional<LargeBytes> mini_stream_;
};

}  // namespace zelmar
