#include "core/workbook/xls/continued_reader.h"

#include "core/workbook/xls/utf16.h"
#include "core/workbook/xls/xls_failure.h"

namespace zelmar {

void ContinuedReader::truncated() const { throw_damaged(Damage::Cut, std::string(part_) + "被截断"); }

bool ContinuedReader::next_fragment() {
  if (fragment_ + 1 >= fragments_.size()) return false;
  ++fragment_;
  at_ = 0;
  return true;
}

bool ContinuedReader::at_end() {
  while (at_ >= fragments_[fragment_].size())
    if (!next_fragment()) return true;
  return false;
}

std::uint8_t ContinuedReader::u8() {
  if (at_end()) truncated();
  return static_cast<std::uint8_t>(fragments_[fragment_][at_++]);
}

std::uint16_t ContinuedReader::u16() {
  const std::uint16_t lo = u8();
  return static_cast<std::uint16_t>(lo | (u8() << 8));
}

std::uint32_t ContinuedReader::u32() {
  const std::uint32_t lo = u16();
  return lo | (static_cast<std::uint32_t>(u16()) << 16);
}

void ContinuedReader::skip(std::uint64_t count) {
  while (count > 0) {
    if (at_end()) truncated();
    const std::uint64_t n = std::min<std::uint64_t>(count, fragments_[fragment_].size() - at_);
    at_ += n;
    count -= n;
  }
}

void ContinuedReader::string(std::string& out, bool short_count) {
  const std::size_t count = short_count ? u8() : u16();
  const std::uint8_t flags = u8();
  const std::uint16_t runs = flags & 0x08 ? u16() : 0;
  const std::uint32_t phonetic = flags & 0x04 ? u32() : 0;
  chars(count, flags & 0x01, out);
  skip(std::uint64_t{runs} * 4 + phonetic);
}

void ContinuedReader::chars(std::size_t count, bool wide, std::string& out) {
  units_.clear();
  while (count > 0) {
    if (at_ >= fragments_[fragment_].size()) {
      if (!next_fragment()) truncated();
      if (fragments_[fragment_].empty()) continue;
      wide = static_cast<std::uint8_t>(fragments_[fragment_][at_++]) & 0x01;
      continue;
    }
    const std::string_view f = fragments_[fragment_];
    const std::size_t avail = f.size() - at_;
    const std::size_t n = std::min(count, wide ? avail / 2 : avail);
    if (n == 0) {
      if (fragment_ + 1 < fragments_.size())
        throw_damaged(Damage::Invalid, std::string(part_) + "中有一个字符串在字符中间被 CONTINUE 记录分开");
      truncated();
    }
    const std::size_t first = units_.size();
    units_.resize(first + n);
    char16_t* u = units_.data() + first;
    if (wide) {
      for (std::size_t i = 0; i < n; ++i)
        u[i] = static_cast<char16_t>(static_cast<std::uint8_t>(f[at_ + 2 * i]) |
                                     (static_cast<std::uint8_t>(f[at_ + 2 * i + 1]) << 8));
      at_ += 2 * n;
    } else {
      for (std::size_t i = 0; i < n; ++i) u[i] = static_cast<std::uint8_t>(f[at_ + i]);
      at_ += n;
    }
    count -= n;
  }
  append_utf8(out, units_);
}

}  // namespace zelmar
