#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar {

/// Reads a record whose data goes on in CONTINUE records: numbers and skipped bytes run on from
/// one record into the next; the characters of a string start each continuation with a new
/// flags byte. Running out of data, or a continuation that splits a two-byte character, throws
/// XlsFailure naming `part` ("共享字符串表").
class ContinuedReader {
 public:
  ContinuedReader(std::vector<std::string_view> fragments, std::string_view part)
      : fragments_(std::move(fragments)), part_(part) {}

  bool at_end();
  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  void skip(std::uint64_t count);
  /// A string as the workbook stores it: its character count (two bytes, or one when
  /// `short_count`), flags, the counts of its formatting runs and phonetic data, its characters
  /// and then those runs and data, which are skipped. Appended to `out` as UTF-8.
  void string(std::string& out, bool short_count = false);

 private:
  void chars(std::size_t count, bool wide, std::string& out);
  bool next_fragment();
  [[noreturn]] void truncated() const;

  std::vector<std::string_view> fragments_;
  std::string_view part_;
  std::size_t fragment_ = 0;
  std::size_t at_ = 0;
  std::u16string units_;
};

}  // namespace zelmar
