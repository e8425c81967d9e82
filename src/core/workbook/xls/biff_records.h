#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar {

namespace biff {
inline constexpr std::uint16_t kFormula = 0x0006, kFormula3 = 0x0206, kFormula4 = 0x0406, kEof = 0x000A, kDateMode = 0x0022, kFilePass = 0x002F,
                               kContinue = 0x003C, kBoundSheet = 0x0085, kMulRk = 0x00BD, kMulBlank = 0x00BE,
                               kRString = 0x00D6, kXf = 0x00E0, kSst = 0x00FC, kLabelSst = 0x00FD,
                               kBlank = 0x0201, kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205,
                               kString = 0x0207, kArray = 0x0221, kTable = 0x0236, kRk = 0x027E,
                               kFormat = 0x041E, kShrFmla = 0x04BC, kBof = 0x0809;

inline std::uint16_t u16(const char* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline std::uint32_t u32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline double f64(const char* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}
/// An RK value: a 30-bit integer or the top 30 bits of a double, possibly divided by 100.
double rk_value(std::uint32_t rk);
}  // namespace biff

struct BiffRecord {
  std::uint16_t type = 0;
  std::string_view data;
  std::size_t offset = 0;  // of its header in the stream
};

/// The records of a workbook stream from a given offset, one after another. A record whose
/// length runs past the end of the stream throws XlsFailure.
class BiffRecords {
 public:
  BiffRecords(std::string_view stream, std::size_t offset) : stream_(stream), at_(offset) {}

  /// The next record; nothing at the end of the stream.
  std::optional<BiffRecord> next();
  /// The record's data followed by the data of the CONTINUE records right after it.
  std::vector<std::string_view> with_continues(const BiffRecord& first);

 private:
  std::string_view stream_;
  std::size_t at_;
};

}  // namespace zelmar
