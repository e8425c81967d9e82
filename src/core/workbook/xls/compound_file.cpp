#include "core/workbook/xls/compound_file.h"

#include <cstring>

#include "core/workbook/xls/xls_failure.h"
#include "core/workbook/xls/xls_reasons.h"

namespace zelmar {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

std::uint32_t u32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // the format is little-endian, as are the machines Zelmar runs on
}
std::uint16_t u16(const char* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
std::uint64_t u64(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

[[noreturn]] void damaged(Damage damage, std::string_view part, std::string_view what) {
  throw_damaged(damage, std::string(part) + std::string(what));
}

bool same_name(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

CompoundFile::CompoundFile(const WorkbookSource& source) : bytes_(source.bytes) {
  if (source.file) {
    file_.open(*source.file, std::ios::binary);
    if (!file_) throw XlsFailure("文件无法读取");
    file_.seekg(0, std::ios::end);
    file_size_ = static_cast<std::uint64_t>(file_.tellg());
    file_.seekg(0);
  } else {
    file_size_ = bytes_.size();
  }
  std::string header(512, '\0');
  if (file_size_ < 512) throw_damaged(Damage::Cut, "复合文档的文件头不完整");
  read_at(0, header.data(), header.size(), "文件头");
  if (std::string_view(header).substr(0, 8) != kSignature)
    throw XlsFailure(kNotXls);
  const std::uint16_t shift = u16(&header[30]);
  if (u16(&header[28]) != 0xFFFE || (shift != 9 && shift != 12) || u16(&header[32]) != 6)
    throw_damaged(Damage::Invalid, "复合文档的文件头无效");
  version4_ = shift == 12;
  sector_size_ = 1u << shift;
  if (file_size_ < sector_size_) throw_damaged(Damage::Cut, "复合文档的文件头不完整");
  sector_count_ = (file_size_ - sector_size_ + sector_size_ - 1) / sector_size_;
  mini_cutoff_ = u32(&header[56]);
  read_fat(header);

  const std::uint32_t mini_fat_start = u32(&header[60]);
  const std::uint32_t mini_fat_count = u32(&header[64]);
  if (mini_fat_count > sector_count_) damaged(Damage::PastEnd, "短扇区分配表", "的扇区数超过文件本身");
  // the header's count of its sectors is only a hint: Excel's own readers take the chain as it
  // is, and some writers count wrong
  if (mini_fat_count > 0 && mini_fat_start != kEndOfChain)
    mini_fat_ = read_table(chain(mini_fat_start, fat_, sector_count_, std::nullopt, "短扇区分配表"), "短扇区分配表");
  read_directory(u32(&header[48]));
}

void CompoundFile::read_at(std::uint64_t offset, char* out, std::size_t count, std::string_view part) {
  if (offset > file_size_ || count > file_size_ - offset) damaged(Damage::PastEnd, part, "超出文件末尾");
  if (!file_.is_open()) {
    if (count > 0) std::memcpy(out, bytes_.data() + offset, count);
    return;
  }
  file_.seekg(static_cast<std::streamoff>(offset));
  file_.read(out, static_cast<std::streamsize>(count));
  if (static_cast<std::size_t>(file_.gcount()) != count) throw XlsFailure("文件无法读取");
}

void CompoundFile::read_fat(const std::string& header) {
  const std::uint32_t fat_count = u32(&header[44]);
  if (fat_count > sector_count_) damaged(Damage::PastEnd, "扇区分配表", "的扇区数超过文件本身");
  std::vector<std::uint32_t> fat_sectors;
  fat_sectors.reserve(fat_count);
  for (std::uint32_t i = 0; i < 109 && fat_sectors.size() < fat_count; ++i) fat_sectors.push_back(u32(&header[76 + 4 * i]));
  // the index sectors: each lists further table sectors and ends with the next index sector
  std::uint32_t index_sector = u32(&header[68]);
  std::vector<bool> seen(sector_count_, false);
  std::string block(sector_size_, '\0');
  const std::uint32_t per_block = sector_size_ / 4 - 1;
  while (fat_sectors.size() < fat_count) {
    if (index_sector == kEndOfChain || index_sector == kFreeSector) damaged(Damage::Cut, "扇区分配表", "不完整");
    if (index_sector >= sector_count_) damaged(Damage::PastEnd, "扇区分配表索引", "的扇区链超出文件末尾");
    if (seen[index_sector]) damaged(Damage::Loop, "扇区分配表索引", "的扇区链循环");
    seen[index_sector] = true;
    read_at((std::uint64_t{index_sector} + 1) * sector_size_, block.data(), sector_size_, "扇区分配表索引");
    for (std::uint32_t i = 0; i < per_block && fat_sectors.size() < fat_count; ++i)
      fat_sectors.push_back(u32(&block[4 * i]));
    index_sector = u32(&block[4 * per_block]);
  }
  for (const std::uint32_t s : fat_sectors)
    if (s >= sector_count_) damaged(Damage::PastEnd, "扇区分配表", "的扇区超出文件末尾");
  fat_ = read_table(fat_sectors, "扇区分配表");
}

std::vector<std::uint32_t> CompoundFile::read_table(const std::vector<std::uint32_t>& sectors, std::string_view part) {
  const LargeBytes bytes = read_sectors(sectors, std::uint64_t{sectors.size()} * sector_size_, part);
  std::vector<std::uint32_t> table(bytes.size() / 4);
  if (!table.empty()) std::memcpy(table.data(), bytes.data(), table.size() * 4);
  return table;
}

std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                               std::uint64_t sector_limit, std::optional<std::uint64_t> needed,
                                               std::string_view part) const {
  std::vector<std::uint32_t> sectors;
  if (needed && *needed == 0) return sectors;
  std::vector<bool> seen(sector_limit, false);
  for (std::uint32_t s = start; s != kEndOfChain;) {
    if (s >= sector_limit || s >= table.size()) damaged(Damage::PastEnd, part, "的扇区链超出文件末尾");
    if (seen[s]) damaged(Damage::Loop, part, "的扇区链循环");
    if (needed && sectors.size() == *needed) damaged(Damage::Inconsistent, part, "的扇区链比其大小所需的长");
    seen[s] = true;
    sectors.push_back(s);
    s = table[s];
  }
  if (needed && sectors.size() < *needed) damaged(Damage::Inconsistent, part, "的扇区链比其大小所需的短");
  if (sectors.empty()) damaged(Damage::Inconsistent, part, "的扇区链是空的");
  return sectors;
}

LargeBytes CompoundFile::read_sectors(const std::vector<std::uint32_t>& sectors, std::uint64_t size,
                                      std::string_view part) {
  LargeBytes out(size);
  std::uint64_t done = 0;
  for (std::size_t i = 0; i < sectors.size() && done < size;) {
    // runs of consecutive sectors are read at once
    std::size_t run = 1;
    while (i + run < sectors.size() && sectors[i + run] == sectors[i] + run) ++run;
    const std::uint64_t count = std::min<std::uint64_t>(std::uint64_t{run} * sector_size_, size - done);
    read_at((std::uint64_t{sectors[i]} + 1) * sector_size_, out.data() + done, count, part);
    done += count;
    i += run;
  }
  return out;
}

void CompoundFile::read_directory(std::uint32_t first_sector) {
  const auto sectors = chain(first_sector, fat_, sector_count_, std::nullopt, "目录");
  const LargeBytes bytes = read_sectors(sectors, std::uint64_t{sectors.size()} * sector_size_, "目录");
  for (std::size_t at = 0; at + 128 <= bytes.size(); at += 128) {
    const char* e = bytes.data() + at;
    const std::uint8_t type = static_cast<std::uint8_t>(e[66]);
    if (type != 2 && type != 5) continue;
    Stream s;
    const std::uint16_t name_bytes = std::min<std::uint16_t>(u16(e + 64), 64);
    for (std::size_t i = 0; i + 1 < name_bytes; i += 2) {
      const char16_t c = u16(e + i);
      if (c == 0) break;
      s.name.push_back(c);
    }
    s.start = u32(e + 116);
    s.size = version4_ ? u64(e + 120) : u32(e + 120);
    if (type == 5) {
      if (at == 0) root_ = s;
    } else {
      streams_.push_back(std::move(s));
    }
  }
}

std::optional<CompoundFile::Stream> CompoundFile::find(std::u16string_view name) const {
  for (const Stream& s : streams_)
    if (same_name(s.name, name)) return s;
  return std::nullopt;
}

void CompoundFile::check_size(const Stream& stream, std::string_view part) const {
  if (stream.size > file_size_)
    damaged(Damage::PastEnd, part, "的大小（" + std::to_string(stream.size) + " 字节）超过文件本身（" + std::to_string(file_size_) + " 字节）");
}

LargeBytes CompoundFile::read(const Stream& stream, std::string_view part) {
  check_size(stream, part);
  if (stream.size >= mini_cutoff_) {
    const std::uint64_t needed = (stream.size + sector_size_ - 1) / sector_size_;
    return read_sectors(chain(stream.start, fat_, sector_count_, needed, part), stream.size, part);
  }
  if (!mini_stream_) {
    check_size(root_, "短扇区存储区");
    const std::uint64_t needed = (root_.size + sector_size_ - 1) / sector_size_;
    mini_stream_ = read_sectors(chain(root_.start, fat_, sector_count_, needed, "短扇区存储区"), root_.size,
                                "短扇区存储区");
  }
  const std::uint64_t mini_count = (mini_stream_->size() + kMiniSectorSize - 1) / kMiniSectorSize;
  const std::uint64_t needed = (stream.size + kMiniSectorSize - 1) / kMiniSectorSize;
  const auto sectors = chain(stream.start, mini_fat_, mini_count, needed, part);
  LargeBytes out(stream.size);
  std::uint64_t done = 0;
  for (const std::uint32_t s : sectors) {
    const std::uint64_t offset = std::uint64_t{s} * kMiniSectorSize;
    const std::uint64_t count = std::min<std::uint64_t>(kMiniSectorSize, stream.size - done);
    if (offset + count > mini_stream_->size()) damaged(Damage::PastEnd, part, "的扇区链超出文件末尾");
    std::memcpy(out.data() + done, mini_stream_->data() + offset, count);
    done += count;
  }
  return out;
}

}  // namespace zelmar
