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

/// An open folder that file operations are made in, by the bare names of its entries. The
/// path is kept for messages (and, on Windows, to name the entries by).
struct Folder {
  FileHandle handle;
  std::filesystem::path path;
  bool valid() const { return handle.valid(); }
};

enum class FileKind { None, Regular, Directory, Symlink, Other };

/// What lstat says: a symbolic link (a reparse point on Windows) is reported as one, not
/// followed; Other is a pipe, a device or a socket.
struct FileStatus {
  FileKind kind = FileKind::None;
  std::uint32_t permissions = 0;  // the permission bits, 07777 on POSIX
  std::uint64_t size = 0;
};

/// The file operations the output folder is built on. Every entry is named by one plain name
/// inside an open folder and is never reached through a symbolic link: a link, or a name that
/// is more than one component, fails with too_many_symbolic_link_levels or invalid_argument.
/// A file opened for reading must be a regular file (not_supported otherwise) and is opened
/// without waiting for a writer, so a pipe in its place never blocks.
///
/// Every failure comes back as an error code (errno values in the generic category on POSIX,
/// Win32 codes in the system category on Windows); nothing here throws. `describe` turns a
/// code into words for the user.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// Opens the folder at `path` (which the user chose: links on the way to it are followed).
  virtual std::error_code open_folder(const std::filesystem::path& path, Folder& folder) = 0;
  /// Opens, or with `create` makes when missing, the folder `name` inside `parent`, never
  /// through a link.
  virtual std::error_code open_subfolder(const Folder& parent, std::string_view name, bool create,
                                         Folder& folder) = 0;
  virtual std::error_code close_folder(Folder& folder) = 0;

  /// Creates a file that must not exist yet and opens it for writing.
  virtual std::error_code create_new(const Folder& folder, std::string_view name, FileHandle& file) = 0;
  virtual std::error_code open_read(const Folder& folder, std::string_view name, FileHandle& file) = 0;
  /// Writes all of `bytes`.
  virtual std::error_code write(FileHandle file, std::string_view bytes) = 0;
  /// Reads up to `size` bytes into `buffer`; `got` is 0 at the end of the file.
  virtual std::error_code read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) = 0;
  /// Flushes the file's bytes to the disk.
  virtual std::error_code sync(FileHandle file) = 0;
  virtual std::error_code set_permissions(FileHandle file, std::uint32_t permissions) = 0;
  virtual std::error_code close(FileHandle file) = 0;

  /// Renames `from` over `to`, replacing a file there (a link there is replaced, not followed),
  /// in one step.
  virtual std::error_code rename(const Folder& folder, std::string_view from, std::string_view to) = 0;
  /// A second name (hard link) for an existing file.
  virtual std::error_code link(const Folder& folder, std::string_view existing, std::string_view created) = 0;
  virtual std::error_code remove(const Folder& folder, std::string_view name) = 0;
  virtual std::error_code status(const Folder& folder, std::string_view name, FileStatus& status) = 0;
  /// The names in the folder, without "." and "..".
  virtual std::error_code list(const Folder& folder, std::vector<std::string>& names) = 0;
  /// Makes the folder's entries (renames, removals) durable.
  virtual std::error_code sync_folder(const Folder& folder) = 0;

  /// Takes the exclusive lock held through the file `name` in the folder (created when
  /// missing), waiting up to `wait`; std::errc::resource_unavailable_try_again when another
  /// process holds it still.
  virtual std::error_code lock(const Folder& folder, std::string_view name, std::chrono::milliseconds wait,
                               FileHandle& lock) = 0;
  /// Removes the lock file and releases the lock.
  virtual std::error_code unlock(const Folder& folder, std::string_view name, FileHandle lock) = 0;

  virtual int process_id() = 0;
  /// Whether a process of that id is running (a temporary file of a dead one is stale).
  virtual bool process_alive(int pid) = 0;
};

/// The machine's file system. Its first use also makes a file over the size limit an error
/// instead of a signal that ends the process (SIGXFSZ is ignored).
FileSystem& native_file_system();

#ifdef __linux__
/// The machine's file system as it works where openat2 is refused (an old kernel, or a
/// container's filter): each entry opened with O_NOFOLLOW and checked with fstatat. For tests.
FileSystem& file_system_without_openat2();
#endif

/// The longest file name and path the machine's file system takes, in bytes of the native
/// encoding.
struct NameLimits {
  std::size_t name;
  std::size_t path;
};
NameLimits name_limits();

}  // namespace zelmar::platform
