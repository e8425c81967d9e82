#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include "core/platform/file_system.h"

namespace zelmar::platform {
namespace {

namespace fs = std::filesystem;

std::error_code last_error() { return {errno, std::generic_category()}; }
std::error_code error(std::errc e) { return std::make_error_code(e); }
std::error_code ok() { return {}; }
int fd_of(FileHandle file) { return static_cast<int>(file.value); }
int fd_of(const Folder& folder) { return static_cast<int>(folder.handle.value); }

/// One entry of a folder: not empty, not "." or "..", no separator, no NUL.
bool plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

FileKind kind_of(mode_t mode) {
  return S_ISREG(mode) ? FileKind::Regular : S_ISDIR(mode) ? FileKind::Directory : S_ISLNK(mode) ? FileKind::Symlink
                                                                                                 : FileKind::Other;
}

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(bool openat2) : openat2_(openat2) { std::signal(SIGXFSZ, SIG_IGN); }

  std::error_code open_folder(const fs::path& path, Folder& folder) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return last_error();
    folder = {{fd}, path};
    return ok();
  }

  std::error_code open_subfolder(const Folder& parent, std::string_view name, bool create, Folder& folder) override {
    if (!plain_name(name)) return error(std::errc::invalid_argument);
    const std::string entry(name);
    if (create && ::mkdirat(fd_of(parent), entry.c_str(), 0777) != 0 && errno != EEXIST) return last_error();
    int fd = -1;
    if (auto ec = open_beneath(parent, name, O_RDONLY | O_DIRECTORY, 0, fd)) return ec;
    folder = {{fd}, parent.path / entry};
    return ok();
  }

  std::error_code close_folder(Folder& folder) override {
    if (!folder.valid()) return ok();
    const std::error_code ec = ::close(fd_of(folder)) == 0 || errno == EINTR ? ok() : last_error();
    folder.handle = {};
    return ec;
  }

  std::error_code create_new(const Folder& folder, std::string_view name, FileHandle& file) override {
    int fd = -1;
    if (auto ec = open_beneath(folder, name, O_WRONLY | O_CREAT | O_EXCL, 0666, fd)) return ec;
    file.value = fd;
    return ok();
  }

  // O_NONBLOCK: a pipe opens at once instead of waiting for a writer, and is then refused.
  std::error_code open_read(const Folder& folder, std::string_view name, FileHandle& file) override {
    int fd = -1;
    if (auto ec = open_beneath(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, fd)) return ec;
    struct stat st {};
    std::error_code ec = ::fstat(fd, &st) != 0 ? last_error()
                         : S_ISDIR(st.st_mode) ? error(std::errc::is_a_directory)
                         : !S_ISREG(st.st_mode) ? error(std::errc::not_supported)
                                                : ok();
    if (!ec && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) ec = last_error();
    if (ec) {
      ::close(fd);
      return ec;
    }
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

  std::error_code sync(FileHandle file) override { return ::fsync(fd_of(file)) == 0 ? ok() : last_error(); }

  std::error_code set_permissions(FileHandle file, std::uint32_t permissions) override {
    return ::fchmod(fd_of(file), static_cast<mode_t>(permissions & 07777)) == 0 ? ok() : last_error();
  }

  std::error_code close(FileHandle file) override {
    return ::close(fd_of(file)) == 0 || errno == EINTR ? ok() : last_error();
  }

  std::error_code rename(const Folder& folder, std::string_view from, std::string_view to) override {
    if (!plain_name(from) || !plain_name(to)) return error(std::errc::invalid_argument);
    return ::renameat(fd_of(folder), std::string(from).c_str(), fd_of(folder), std::string(to).c_str()) == 0
               ? ok()
               : last_error();
  }

  std::error_code link(const Folder& folder, std::string_view existing, std::string_view created) override {
    if (!plain_name(existing) || !plain_name(created)) return error(std::errc::invalid_argument);
    return ::linkat(fd_of(folder), std::string(existing).c_str(), fd_of(folder), std::string(created).c_str(), 0) == 0
               ? ok()
               : last_error();
  }

  std::error_code remove(const Folder& folder, std::string_view name) override {
    if (!plain_name(name)) return error(std::errc::invalid_argument);
    return ::unlinkat(fd_of(folder), std::string(name).c_str(), 0) == 0 ? ok() : last_error();
  }

  std::error_code status(const Folder& folder, std::string_view name, FileStatus& status) override {
    status = {};
    if (!plain_name(name)) return error(std::errc::invalid_argument);
    struct stat st {};
    if (::fstatat(fd_of(folder), std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return errno == ENOENT ? ok() : last_error();
    status.kind = kind_of(st.st_mode);
    status.permissions = static_cast<std::uint32_t>(st.st_mode & 07777);
    status.size = static_cast<std::uint64_t>(st.st_size);
    return ok();
  }

  std::error_code list(const Folder& folder, std::vector<std::string>& names) override {
    const int fd = ::openat(fd_of(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return last_error();
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      const std::error_code ec = last_error();
      ::close(fd);
      return ec;
    }
    names.clear();
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    const std::error_code ec = errno != 0 ? last_error() : ok();
    ::closedir(dir);
    return ec;
  }

  std::error_code sync_folder(const Folder& folder) override {
    return ::fsync(fd_of(folder)) == 0 || errno == EINVAL ? ok() : last_error();
  }

  // The lock file is removed at release, so a waiting process may lock a file that is gone:
  // it checks that the name still leads to the file it locked, and tries again when not.
  std::error_code lock(const Folder& folder, std::string_view name, std::chrono::milliseconds wait,
                       FileHandle& lock) override {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      int fd = -1;
      if (auto ec = open_beneath(folder, name, O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666, fd)) return ec;
      struct stat held {}, named {};
      if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        const std::error_code ec = S_ISDIR(held.st_mode) ? error(std::errc::is_a_directory) : error(std::errc::not_supported);
        ::close(fd);
        return ec;
      }
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (::fstatat(fd_of(folder), std::string(name).c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
          lock.value = fd;
          return ok();
        }
        ::close(fd);
        continue;
      }
      const int err = errno;
      ::close(fd);
      if (err != EWOULDBLOCK && err != EINTR) return {err, std::generic_category()};
      if (std::chrono::steady_clock::now() >= deadline) return error(std::errc::resource_unavailable_try_again);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::error_code unlock(const Folder& folder, std::string_view name, FileHandle lock) override {
    std::error_code ec = remove(folder, name);
    if (::close(fd_of(lock)) != 0 && !ec) ec = last_error();
    return ec;
  }

  int process_id() override { return static_cast<int>(::getpid()); }

  bool process_alive(int pid) override { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

 private:
  /// Opens the entry `name` of the folder, never through a link: openat2 confined beneath the
  /// folder where the kernel has it, else O_NOFOLLOW, which refuses a link as the last (and
  /// only) component.
  std::error_code open_beneath(const Folder& folder, std::string_view name, int flags, mode_t mode, int& fd) {
    if (!plain_name(name)) return error(std::errc::invalid_argument);
    const std::string entry(name);
    flags |= O_CLOEXEC | O_NOFOLLOW;
#ifdef __linux__
    if (openat2_ && openat2_works_.load(std::memory_order_relaxed)) {
      open_how how{};
      how.flags = static_cast<std::uint64_t>(flags);
      how.mode = (flags & O_CREAT) ? mode : 0;
      how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
      for (;;) {
        const long r = ::syscall(SYS_openat2, fd_of(folder), entry.c_str(), &how, sizeof how);
        if (r >= 0) {
          fd = static_cast<int>(r);
          return ok();
        }
        if (errno == EINTR || errno == EAGAIN) continue;
        if (errno == ENOSYS) openat2_works_.store(false, std::memory_order_relaxed);
        if (errno != ENOSYS && errno != EPERM) return last_error();
        break;  // refused by the kernel or a filter: the portable way below
      }
    }
#endif
    for (;;) {
      fd = ::openat(fd_of(folder), entry.c_str(), flags, mode);
      if (fd >= 0) break;
      if (errno != EINTR) return last_error();
    }
    // what O_NOFOLLOW opened is the entry itself; a link would have failed with ELOOP
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) != 0 ||
        ::fstatat(fd_of(folder), entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || opened.st_ino != named.st_ino ||
        opened.st_dev != named.st_dev) {
      ::close(fd);
      fd = -1;
      return error(std::errc::too_many_symbolic_link_levels);
    }
    return ok();
  }

  bool openat2_;
  std::atomic<bool> openat2_works_{true};
};

}  // namespace

FileSystem& native_file_system() {
  static PosixFileSystem file_system(true);
  return file_system;
}

#ifdef __linux__
FileSystem& file_system_without_openat2() {
  static PosixFileSystem file_system(false);
  return file_system;
}
#endif

NameLimits name_limits() { return {NAME_MAX, PATH_MAX - 1}; }

}  // namespace zelmar::platform

#endif
