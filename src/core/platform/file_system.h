#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zelmar::platform {

/// An open file: a descriptor on POSIX, a HANDLE on Windows.
struct FileHandle {
  std::intptr_t value = -1;
  bool valid() const { return value != -1; }
};

enum class FileKind { None, Regular, Directory, Symlink, Other };

/// What lstat says: a symbolic link is reported as one, not followed.
struct FileStatus {
  FileKind kind = FileKind::None;
  std::uint32_t permissions = 0;  // the permission bits, 07777 on POSIX
  std::uint64_t size = 0;
};

/// The file operations the output folder is built on. Every failure comes back as an error code
/// (errno values in the generic category on POSIX, Win32 codes in the system category on
/// Windows); nothing here throws. `describe` turns a code into words for the user.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// Creates a file that must not exist yet and opens it for writing.
  virtual std::error_code create_new(const std::filesystem::path& path, FileHandle& file) = 0;
  virtual std::error_code open_read(const std::filesystem::path& path, FileHandle& file) = 0;
  /// Writes all of `bytes`.
  virtual std::error_code write(FileHandle file, std::string_view bytes) = 0;
  /// Reads up to `size` bytes into `buffer`; `got` is 0 at the end of the file.
  virtual std::error_code read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) = 0;
  /// Flushes the file's bytes to the disk.
  virtual std::error_code sync(FileHandle file) = 0;
  virtual std::error_code set_permissions(FileHandle file, std::uint32_t permissions) = 0;
  virtual std::error_code close(FileHandle file) = 0;

  /// Renames `from` over `to`, replacing a file there, in one step.
  virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  /// A second name (hard link) for an existing file.
  virtual std::error_code link(const std::filesystem::path& existing, const std::filesystem::path& created) = 0;
  virtual std::error_code remove(const std::filesystem::path& path) = 0;
  virtual std::error_code status(const std::filesystem::path& path, FileStatus& status) = 0;
  virtual std::error_code read_symlink(const std::filesystem::path& path, std::filesystem::path& target) = 0;
  /// The names in a folder, without "." and "..".
  virtual std::error_code list(const std::filesystem::path& folder, std::vector<std::filesystem::path>& names) = 0;
  /// Makes the folder's entries (renames, removals) durable.
  virtual std::error_code sync_folder(const std::filesystem::path& folder) = 0;

  /// Takes the exclusive lock held through `lock_file` (created when missing), waiting up to
  /// `wait`; std::errc::resource_unavailable_try_again when another process holds it still.
  virtual std::error_code lock(const std::filesystem::path& lock_file, std::chrono::milliseconds wait,
                               FileHandle& lock) = 0;
  /// Removes the lock file and releases the lock.
  virtual std::error_code unlock(const std::filesystem::path& lock_file, FileHandle lock) = 0;

  virtual int process_id() = 0;
  /// Whether a process of that id is running (a temporary file of a dead one is stale).
  virtual bool process_alive(int pid) = 0;
};

/// The machine's file system. Its first use also makes a file over the size limit an error
/// instead of a signal that ends the process (SIGXFSZ is ignored).
FileSystem& native_file_system();

/// The longest file name and path the machine's file system takes, in bytes of the native
/// encoding.
struct NameLimits {
  std::size_t name;
  std::size_t path;
};
NameLimits name_limits();

}  // namespace zelmar::platform
