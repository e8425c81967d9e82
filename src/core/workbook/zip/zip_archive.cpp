#include "core/workbook/zip/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "core/workbook/zip/zip_content.h"

namespace zelmar {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::string gib_text(std::uint64_t bytes) {
  if (bytes % (std::uint64_t{1} << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
  if (bytes % (std::uint64_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " 字节";
}

struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path, ZipLimits limits) : limits_(limits) {
  std::error_code ec;
  file_size_ = std::filesystem::file_size(path, ec);
  if (ec) throw Failure{"文件无法读取"};
  int code = 0;
  const std::u8string name = path.u8string();  // libzip takes UTF-8 names on Windows too
  archive_ = zip_open(reinterpret_cast<const char*>(name.c_str()), ZIP_RDONLY, &code);
  if (!archive_) {
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ) throw Failure{"文件无法读取"};
    if (code == ZIP_ER_MEMORY) throw Failure{"内存不足"};
    throw Failure{std::string(kDamagedZip)};
  }
}

ZipArchive::~ZipArchive() {
  if (archive_) zip_discard(archive_);
}

std::optional<std::uint64_t> ZipArchive::index_of(std::string_view name) const {
  const std::string z(name);
  zip_int64_t i = zip_name_locate(archive_, z.c_str(), 0);
  if (i < 0) i = zip_name_locate(archive_, z.c_str(), ZIP_FL_NOCASE);
  if (i < 0) return std::nullopt;
  return static_cast<std::uint64_t>(i);
}

bool ZipArchive::read(std::string_view name, const std::function<void(std::string_view)>& sink) const {
  const auto index = index_of(name);
  if (!index) return false;
  const std::string part(name);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, *index, 0, &st) != 0) throw Failure{"部件 " + part + " 已损坏"};
  // the compressed bytes libzip reads are bounded by the declared compressed size and the file
  const std::uint64_t compressed =
      std::max<std::uint64_t>(1, std::min<std::uint64_t>((st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : file_size_,
                                                         file_size_));
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, *index, 0));
  if (!file) {
    const int code = zip_error_code_zip(zip_get_error(archive_));
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) throw Failure{"部件 " + part + " 已加密，请先取消密码"};
    if (code == ZIP_ER_COMPNOTSUPP) throw Failure{"部件 " + part + " 的压缩方式不受支持"};
    throw Failure{"部件 " + part + " 已损坏"};
  }
  std::string buffer(kChunk, '\0');
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      const int code = zip_error_code_zip(zip_file_get_error(file.get()));
      throw Failure{"部件 " + part + (code == ZIP_ER_CRC ? " 的校验和不符，文件已损坏" : " 已损坏，无法解压")};
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (total > limits_.max_entry_bytes)
      throw Failure{"部件 " + part + " 解压后超过 " + gib_text(limits_.max_entry_bytes) + "，不像是正常的工作簿"};
    if (total > limits_.ratio_floor && total / compressed > limits_.max_ratio)
      throw Failure{"部件 " + part + " 的压缩比超过 " + std::to_string(limits_.max_ratio) +
                    ":1，可能是恶意构造的压缩包"};
    sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  }
  return true;
}

std::optional<std::string> ZipArchive::read_small(std::string_view name, std::size_t max_bytes) const {
  std::string all;
  const bool found = read(name, [&](std::string_view chunk) {
    if (all.size() + chunk.size() > max_bytes)
      throw Failure{"部件 " + std::string(name) + " 超过 " + gib_text(max_bytes) + "，不像是正常的工作簿"};
    all.append(chunk);
  });
  if (!found) return std::nullopt;
  return all;
}

}  // namespace zelmar
