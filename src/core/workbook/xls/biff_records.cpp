#include "core/workbook/xls/biff_records.h"

#include <cmath>
#include <cstdio>

#include "core/workbook/xls/xls_failure.h"

namespace zelmar {

double biff::rk_value(std::uint32_t rk) {
  double v;
  if (rk & 0x02) {
    v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v, &bits, 8);
  }
  return rk & 0x01 ? v / 100.0 : v;
}

std::optional<BiffRecord> BiffRecords::next() {
  if (stream_.size() - std::min(at_, stream_.size()) < 4) return std::nullopt;
  BiffRecord r;
  r.offset = at_;
  r.type = biff::u16(stream_.data() + at_);
  const std::size_t size = biff::u16(stream_.data() + at_ + 2);
  if (size > stream_.size() - at_ - 4) {
    char what[160];
    std::snprintf(what, sizeof what, "工作簿流中偏移 %zu 处的记录（类型 0x%04X）超出流的末尾", at_,
                  static_cast<unsigned>(r.type));
    throw_damaged(Damage::PastEnd, what);
  }
  r.data = stream_.substr(at_ + 4, size);
  at_ += 4 + size;
  return r;
}

std::vector<std::string_view> BiffRecords::with_continues(const BiffRecord& first) {
  std::vector<std::string_view> fragments{first.data};
  while (stream_.size() - std::min(at_, stream_.size()) >= 4 && biff::u16(stream_.data() + at_) == biff::kContinue)
    fragments.push_back(next()->data);
  return fragments;
}

}  // namespace zelmar
