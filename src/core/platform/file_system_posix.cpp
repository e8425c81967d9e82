#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "core/platform/file_system.h"

namespace zelmar::platform {
namespace {

namespace fs = std::filesystem;

std::error_code last_error() { return {errno, std::generic_category()}; }
std::error_code ok() { return {}; }
int fd_of(FileHandle file) { return static_cast<int>(file.value); }

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem() { std::signal(SIGXFSZ, SIG_IGN); }

  std::error_code create_new(const fs::path& path, FileHandle& file) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return last_error();
    file.value = fd;
    return ok();
  }

  std::error_code open_read(const fs::path& path, FileHandle& file) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return last_error();
    file.value = fd;
    return ok();
  }

  std::error_code write(FileHandle file, std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_of(file), bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return last_error();
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return ok();
  }

  std::error_code read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) override {
    for (;;) {
      const ssize_t n = ::read(fd_of(file), buffer, size);
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return ok();
      }
      if (errno != EINTR) return last_error();
    }
  }

  std::error_code sync(FileHandle file) override {
    return ::fsync(fd_of(file)) == 0 ? ok() : last_error();
  }

  std::error_code set_permissions(FileHandle file, std::uint32_t permissions) override {
    return ::fchmod(fd_of(file), static_cast<mode_t>(permissions & 07777)) == 0 ? ok() : last_error();
  }

  std::error_code close(FileHandle file) override {
    return ::close(fd_of(file)) == 0 || errno == EINTR ? ok() : last_error();
  }

  std::error_code rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? ok() : last_error();
  }

  std::error_code link(const fs::path& existing, const fs::path& created) override {
    return ::link(existing.c_str(), created.c_str()) == 0 ? ok() : last_error();
  }

  std::error_code remove(const fs::path& path) override {
    return ::unlink(path.c_str()) == 0 ? ok() : last_error();
  }

  std::error_code status(const fs::path& path, FileStatus& status) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      status = {};
      return errno == ENOENT ? ok() : last_error();
    }
    status.kind = S_ISREG(st.st_mode)   ? FileKind::Regular
                  : S_ISDIR(st.st_mode) ? FileKind::Directory
                  : S_ISLNK(st.st_mode) ? FileKind::Symlink
                                        : FileKind::Other;
    status.permissions = static_cast<std::uint32_t>(st.st_mode & 07777);
    status.size = static_cast<std::uint64_t>(st.st_size);
    return ok();
  }

  std::error_code read_symlink(const fs::path& path, fs::path& target) override {
    std::string buffer(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
      if (n < 0) return last_error();
      if (static_cast<std::size_t>(n) < buffer.size()) {
        buffer.resize(static_cast<std::size_t>(n));
        target = buffer;
        return ok();
      }
      buffer.resize(buffer.size() * 2);
    }
  }

  std::error_code list(const fs::path& folder, std::vector<fs::path>& names) override {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return last_error();
    names.clear();
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      if (name != "." && name != "..") names.emplace_back(std::string(name));
    }
    const std::error_code ec = errno != 0 ? last_error() : ok();
    ::closedir(dir);
    return ec;
  }

  std::error_code sync_folder(const fs::path& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return last_error();
    const std::error_code ec = ::fsync(fd) == 0 || errno == EINVAL ? ok() : last_error();
    ::close(fd);
    return ec;
  }

  // The lock file is removed at release, so a waiting process may lock a file that is gone:
  // it checks that the name still leads to the file it locked, and tries again when not.
  std::error_code lock(const fs::path& lock_file, std::chrono::milliseconds wait, FileHandle& lock) override {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) return last_error();
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(lock_file.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
          lock.value = fd;
          return ok();
        }
        ::close(fd);
        continue;
      }
      const int err = errno;
      ::close(fd);
      if (err != EWOULDBLOCK && err != EINTR) return {err, std::generic_category()};
      if (std::chrono::steady_clock::now() >= deadline)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::error_code unlock(const fs::path& lock_file, FileHandle lock) override {
    std::error_code ec = ::unlink(lock_file.c_str()) == 0 ? ok() : last_error();
    if (::close(fd_of(lock)) != 0 && !ec) ec = last_error();
    return ec;
  }

  int process_id() override { return static_cast<int>(::getpid()); }

  bool process_alive(int pid) override { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }
};

}  // namespace

FileSystem& native_file_system() {
  static PosixFileSystem file_system;
  return file_system;
}

NameLimits name_limits() { return {NAME_MAX, PATH_MAX - 1}; }

}  // namespace zelmar::platform

#endif
