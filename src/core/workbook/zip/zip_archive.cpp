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

/// The file's or the bytes' source as libzip opens it, counting the bytes read through it, so that an entry's
/// inflated bytes are weighed against the compressed bytes read for them so far.
struct CountingSource {
  zip_source_t* file;
  std::uint64_t read = 0;

  static zip_int64_t callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* self = static_cast<CountingSource*>(state);
    switch (cmd) {
      case ZIP_SOURCE_OPEN: return zip_source_open(self->file);
      case ZIP_SOURCE_READ: {
        const zip_int64_t n = zip_source_read(self->file, data, len);
        if (n > 0) self->read += static_cast<std::uint64_t>(n);
        return n;
      }
      case ZIP_SOURCE_CLOSE: return zip_source_close(self->file);
      case ZIP_SOURCE_STAT: return zip_source_stat(self->file, static_cast<zip_stat_t*>(data)) < 0 ? -1 : sizeof(zip_stat_t);
      case ZIP_SOURCE_SEEK: {
        const auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, zip_source_error(self->file));
        return args ? zip_source_seek(self->file, args->offset, args->whence) : -1;
      }
      case ZIP_SOURCE_TELL: return zip_source_tell(self->file);
      case ZIP_SOURCE_ERROR: return zip_error_to_data(zip_source_error(self->file), data, len);
      case ZIP_SOURCE_FREE:
        zip_source_free(self->file);
        delete self;
        return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default: return -1;
    }
  }
};

struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

/// The source libzip reads the archive from: the file, or the bytes in memory (not copied).
zip_source_t* raw_source(const WorkbookSource& source, zip_error_t* error) {
  if (!source.file) return zip_source_buffer_create(source.bytes.data(), source.bytes.size(), 0, error);
  const std::u8string name = source.file->u8string();  // libzip takes UTF-8 names on Windows too
  return zip_source_file_create(reinterpret_cast<const char*>(name.c_str()), 0, -1, error);
}

}  // namespace

ZipArchive::ZipArchive(const WorkbookSource& source, ZipLimits limits) : limits_(limits) {
  if (source.file) {
    std::error_code ec;
    (void)std::filesystem::file_size(*source.file, ec);
    if (ec) throw Failure{"文件无法读取"};
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* file = raw_source(source, &error);
  auto* counting = file ? new CountingSource{file} : nullptr;
  zip_source_t* counted = counting ? zip_source_function_create(&CountingSource::callback, counting, &error) : nullptr;
  if (counted) {
    archive_ = zip_open_from_source(counted, ZIP_RDONLY, &error);
    if (!archive_) zip_source_free(counted);  // frees the counting source and the file's with it
  } else if (counting) {
    zip_source_free(file);
    delete counting;
  }
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (!archive_) {
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ) throw Failure{"文件无法读取"};
    if (code == ZIP_ER_MEMORY) throw Failure{"内存不足"};
    throw Failure{std::string(kDamagedZip)};
  }
  file_bytes_read_ = &counting->read;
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
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, *index, 0));
  if (!file) {
    const int code = zip_error_code_zip(zip_get_error(archive_));
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) throw Failure{"部件 " + part + " 已加密，请先取消密码"};
    if (code == ZIP_ER_COMPNOTSUPP) throw Failure{"部件 " + part + " 的压缩方式不受支持"};
    throw Failure{"部件 " + part + " 已损坏"};
  }
  std::string buffer(kChunk, '\0');
  std::uint64_t total = 0;
  const std::uint64_t read_before = *file_bytes_read_;
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      const int code = zip_error_code_zip(zip_file_get_error(file.get()));
      throw Failure{"部件 " + part + (code == ZIP_ER_CRC ? " 的校验和不符：文件不完整或已损坏" : " 无法解压：文件不完整或已损坏")};
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (total > limits_.max_entry_bytes)
      throw Failure{"部件 " + part + " 解压后超过 " + gib_text(limits_.max_entry_bytes) + "，不像是正常的工作簿"};
    const std::uint64_t compressed = std::max<std::uint64_t>(1, *file_bytes_read_ - read_before);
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
