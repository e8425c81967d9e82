/*
 * Turns an attempt to open a path into either an open regular file or a sentence saying why not,
 * an empty string meaning success. The check and the whole-file read share one opening step, and
 * both close the handle they got from it.
 */
#include "core/platform/input_file.h"

#include <algorithm>

#include "core/platform/file_error.h"

namespace zelmar::platform {
namespace fs = std::filesystem;

std::string open_regular_file(const fs::path& path, std::string_view what, FileHandle& file) {
  InputKind kind = InputKind::Other;
  if (const std::error_code ec = open_input(path, file, kind)) {
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
      std::error_code ignored;
      const fs::path parent = path.parent_path();
      // A bare name such as a.xlsx has an empty parent, which would count as not existing, so it
      // gets the plain message below.
      if (!parent.empty() && !fs::exists(parent, ignored)) {
        const std::u8string p = parent.u8string();
        return "文件夹 " + std::string(reinterpret_cast<const char*>(p.data()), p.size()) + " 不存在";
      }
      return "文件不存在";
    }
    return "文件无法读取（" + describe(ec, Access::Read, path) + "）";
  }
  switch (kind) {
    case InputKind::Regular: return {};
    case InputKind::Folder: return "这是一个文件夹，不是" + std::string(what);
    case InputKind::Pipe: return "这是管道（FIFO），不是普通文件";
    case InputKind::Device: return "这是设备，不是普通文件";
    case InputKind::Other: break;
  }
  return "这不是普通文件";
}

std::string regular_file_refusal(const fs::path& path, std::string_view what) {
  FileHandle file;
  std::string why = open_regular_file(path, what, file);
  if (why.empty()) native_file_system().close(file);
  return why;
}

std::string read_regular_file(const fs::path& path, std::string_view what, std::string& bytes) {
  FileHandle file;
  if (std::string why = open_regular_file(path, what, file); !why.empty()) return why;
  FileSystem& disk = native_file_system();
  // room for the size it has, and one byte more, so that its end is seen without growing
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // For 10000 bytes the buffer is 10001: once they are read, the next read finds the end in the
  // spare byte and nothing is doubled. The size is only a hint; without one, 4096 bytes grow as
  // needed.
  bytes.resize(std::max<std::size_t>(ec ? 0 : static_cast<std::size_t>(size) + 1, 4096));
  ec.clear();
  std::size_t done = 0;
  for (std::size_t got = 1; got > 0 && !ec; done += got) {
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
    ec = disk.read(file, bytes.data() + done, bytes.size() - done, got);
    // After a failure nothing more is counted into done, whatever the read left in got.
    if (ec) got = 0;
  }
  bytes.resize(done);
  disk.close(file);
  if (ec) return "文件无法读取（" + describe(ec, Access::Read, path) + "）";
  return {};
}

}  // namespace zelmar::platform
