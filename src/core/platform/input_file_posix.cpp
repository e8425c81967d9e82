/*
 * Opens a path for reading on POSIX systems, looking twice: at the name before the open and at the
 * descriptor after it. A path that is no regular file gives its kind and no error.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/input_file.h"

namespace zelmar::platform {
namespace {

InputKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return InputKind::Regular;
  if (S_ISDIR(mode)) return InputKind::Folder;
  if (S_ISFIFO(mode)) return InputKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return InputKind::Device;
  return InputKind::Other;
}

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code open_input(const std::filesystem::path& path, FileHandle& file, InputKind& kind) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return last_error();
  kind = kind_of(st.st_mode);
  if (kind != InputKind::Regular) return {};
  // Should a FIFO have taken the path's place, O_NONBLOCK keeps the open from waiting for a
  // writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return last_error();
  if (::fstat(fd, &st) != 0) {
    // Taken before close, which may overwrite errno.
    const std::error_code ec = last_error();
    ::close(fd);
    return ec;
  }
  kind = kind_of(st.st_mode);
  if (kind != InputKind::Regular) {
    ::close(fd);
    return {};
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // The flag was meant for the open alone; later reads block as usual.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file.value = fd;
  return {};
}

}  // namespace zelmar::platform

#endif
