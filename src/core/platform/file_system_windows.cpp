/*
 * Carries out the FileSystem operations with Win32 calls that take full paths: an entry's path is
 * built from the folder's stored path and a checked name, then given the long-path prefix. Since
 * names are looked up again in each call, opens of existing entries look for a link before the
 * call and inspect the opened handle after it. Errors are Win32 codes in the system category, or
 * std::errc values where a clearer meaning is known. The lock is a byte-range lock on a file that
 * disappears when its handles are closed.
 */
#ifdef _WIN32

#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <thread>

#include "core/platform/file_system.h"

namespace zelmar::platform {
namespace {

namespace fs = std::filesystem;

// GetLastError is overwritten by later Win32 calls, so this has to run before cleanup such as
// CloseHandle.
std::error_code last_error() { return {static_cast<int>(::GetLastError()), std::system_category()}; }
std::error_code ok() { return {}; }
HANDLE handle_of(FileHandle file) { return reinterpret_cast<HANDLE>(file.value); }
// INVALID_HANDLE_VALUE is -1 as a number, which is the value FileHandle treats as not valid.
FileHandle file_of(HANDLE h) { return {reinterpret_cast<std::intptr_t>(h)}; }

// Long paths: the \\?\ prefix lifts the 260-character limit of the Win32 calls.
// The prefix also turns off the normalizing Win32 does: the path is made absolute, with
// Windows' separators and without "." and "..", first.
std::wstring long_path(const fs::path& path) {
  // A path that already has the prefix is passed on untouched, without any normalizing.
  if (path.native().rfind(L"\\\\?\\", 0) == 0) return path.native();
  std::error_code ec;
  fs::path whole = fs::absolute(path, ec);
  // When no absolute path can be made, the path is used as given, and the call that follows
  // reports what is wrong with it.
  if (ec) whole = path;
  whole = whole.lexically_normal();
  whole.make_preferred();
  const std::wstring p = whole.wstring();
  // The prefix may show only once the separators are converted; it must not be put on twice.
  if (p.rfind(L"\\\\?\\", 0) == 0) return p;
  // A network path loses its two leading backslashes and gets the UNC form: \\server\share\a
  // becomes \\?\UNC\server\share\a. A drive path just gets the prefix: C:\out\a becomes
  // \\?\C:\out\a.
  if (p.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + p.substr(2);
  return L"\\\\?\\" + p;
}

// Windows' limits, checked before the call: some file systems say "path not found" instead.
std::error_code length_error(const fs::path& path) {
  const NameLimits limits = name_limits();
  // Measured on the prefixed form in UTF-16 units, so C:\a counts as 8, not 4.
  bool too_long = long_path(path).size() > limits.path;
  // Each component is measured by itself: a name of 255 units passes and one of 256 is refused,
  // however short the whole path is.
  for (const auto& part : path) too_long = too_long || part.native().size() > limits.name;
  return too_long ? std::error_code(ERROR_FILENAME_EXCED_RANGE, std::system_category()) : ok();
}

bool is_folder(const fs::path& path) {
  const DWORD a = ::GetFileAttributesW(long_path(path).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing entry would pass
  // for a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::error_code error(std::errc e) { return std::make_error_code(e); }

/// One entry of a folder: not empty, not "." or "..", no separator of either kind, no ':'
/// (a stream name), no NUL.
bool plain_name(std::string_view name) {
  // The length 4 is given because the set ends in a NUL; taken as a plain C string it would stop
  // before it, and names with a NUL would pass.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

/// The path of an entry of a folder; empty when the name is not one plain name.
fs::path entry_path(const Folder& folder, std::string_view name) {
  if (!plain_name(name)) return {};
  // char8_t makes fs::path read the bytes as UTF-8; plain char would be read in the process's
  // narrow code page and garble Chinese names.
  const std::u8string u8(reinterpret_cast<const char8_t*>(name.data()), name.size());
  return folder.path / fs::path(u8);
}

/// What stands at `path`, links (reparse points) not followed.
std::error_code attributes(const fs::path& path, WIN32_FILE_ATTRIBUTE_DATA& data, bool& exists) {
  // Set before the first return, so `exists` is defined on failure too. `data` is to be used only
  // when it is true.
  exists = false;
  if (auto ec = length_error(path)) return ec;
  if (::GetFileAttributesExW(long_path(path).c_str(), GetFileExInfoStandard, &data)) {
    exists = true;
    return ok();
  }
  const DWORD err = ::GetLastError();
  // Nothing there is an answer, not an error: the result is success with `exists` false.
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return ok();
  return {static_cast<int>(err), std::system_category()};
}

/// A link (reparse point) at `path` is refused: nothing is reached through one.
std::error_code refuse_link(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  bool exists = false;
  // A missing entry passes this test, which lets open_subfolder go on to create it; the other
  // callers learn of it from their own call.
  if (auto ec = attributes(path, data, exists)) return ec;
  if (exists && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return error(std::errc::too_many_symbolic_link_levels);
  return ok();
}

/// A handle opened on the entry itself (FILE_FLAG_OPEN_REPARSE_POINT) is checked after opening
/// too, as the name may have changed meanwhile.
std::error_code check_opened(HANDLE h, bool want_file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return last_error();
  // The handle stands for the link itself, not its target, so a link put there after refuse_link
  // is still caught here.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return error(std::errc::too_many_symbolic_link_levels);
  if (want_file && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return error(std::errc::is_a_directory);
  // Rejects pipes, consoles and other devices, whose names can be opened like files.
  if (want_file && ::GetFileType(h) != FILE_TYPE_DISK) return error(std::errc::not_supported);
  return ok();
}

// Keeps no state: what has to last between calls is in the caller's handles and in the path stored
// in Folder.
class WindowsFileSystem : public FileSystem {
 public:
  std::error_code open_folder(const fs::path& path, Folder& folder) override {
    if (auto ec = length_error(path)) return ec;
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder at all.
    // FILE_FLAG_OPEN_REPARSE_POINT is left out, so links are followed to the folder the user
    // meant.
    HANDLE h = ::CreateFileW(long_path(path).c_str(), FILE_LIST_DIRECTORY,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD err = ::GetLastError();
      if (err == ERROR_DIRECTORY) return error(std::errc::not_a_directory);
      return {static_cast<int>(err), std::system_category()};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // The same flags open an ordinary file as well, so the attributes have to confirm that this is
    // a folder.
    if (!::GetFileInformationByHandle(h, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      ::CloseHandle(h);
      return error(std::errc::not_a_directory);
    }
    folder = {file_of(h), path};
    return ok();
  }

  std::error_code open_subfolder(const Folder& parent, std::string_view name, bool create, Folder& folder) override {
    const fs::path path = entry_path(parent, name);
    // An empty path is how entry_path reports a refused name. It must be caught here, before the
    // path is used.
    if (path.empty()) return error(std::errc::invalid_argument);
    if (auto ec = refuse_link(path)) return ec;
    // A folder that exists already is as good as one just made, so that error is passed over and
    // the open below goes on.
    if (create && !::CreateDirectoryW(long_path(path).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
      return last_error();
    HANDLE h = ::CreateFileW(long_path(path).c_str(), FILE_LIST_DIRECTORY,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_error();
    // CreateFile opened the entry without following it, so a link that appeared since refuse_link
    // is found and the handle given back.
    if (auto ec = check_opened(h, false)) {
      ::CloseHandle(h);
      return ec;
    }
    folder = {file_of(h), path};
    return ok();
  }

  std::error_code close_folder(Folder& folder) override {
    // Closing a folder that is not open does nothing and succeeds.
    if (!folder.valid()) return ok();
    const std::error_code ec = ::CloseHandle(handle_of(folder.handle)) ? ok() : last_error();
    // Cleared even on failure, so the same handle value is not closed again after Windows has
    // reused it.
    folder.handle = {};
    return ec;
  }

  // While this handle is open others may read the file but not write, rename or delete it, as only
  // reading is shared. Close it before renaming the file into place, or the rename fails with a
  // sharing violation.
  std::error_code create_new(const Folder& folder, std::string_view name, FileHandle& file) override {
    const fs::path path = entry_path(folder, name);
    if (path.empty()) return error(std::errc::invalid_argument);
    if (auto ec = length_error(path)) return ec;
    // CREATE_NEW fails on any entry there, a link among them: nothing is followed
    HANDLE h = ::CreateFileW(long_path(path).c_str(), GENERIC_WRITE | WRITE_DAC, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_error();
    file = file_of(h);
    return ok();
  }

  std::error_code open_read(const Folder& folder, std::string_view name, FileHandle& file) override {
    const fs::path path = entry_path(folder, name);
    if (path.empty()) return error(std::errc::invalid_argument);
    if (auto ec = length_error(path)) return ec;
    // Done before the open so that a link is reported as one; check_opened covers a change in
    // between.
    if (auto ec = refuse_link(path)) return ec;
    // a staged file is read back while its writer still holds it
    HANDLE h = ::CreateFileW(long_path(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_error();
    // With `true` a folder or a device is refused as well, so `file` is set only for a regular
    // file on a disk.
    if (auto ec = check_opened(h, true)) {
      ::CloseHandle(h);
      return ec;
    }
    file = file_of(h);
    return ok();
  }

  std::error_code write(FileHandle file, std::string_view bytes) override {
    while (!bytes.empty()) {
      // WriteFile takes a 32-bit count, so large input goes out in pieces of at most 1 GiB: 2.5
      // GiB takes writes of 1, 1 and 0.5 GiB. An empty input makes no call.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD done = 0;
      if (!::WriteFile(handle_of(file), bytes.data(), chunk, &done, nullptr)) return last_error();
      bytes.remove_prefix(done);
    }
    return ok();
  }

  std::error_code read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) override {
    DWORD done = 0;
    // A request over 1 GiB is cut to that, so `got` may be less than `size` before the end of the
    // file. At the end ReadFile succeeds with 0 bytes.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(handle_of(file), buffer, chunk, &done, nullptr)) return last_error();
    got = done;
    return ok();
  }

  // FlushFileBuffers needs a handle with write access, such as create_new gives; one from
  // open_read is refused.
  std::error_code sync(FileHandle file) override {
    return ::FlushFileBuffers(handle_of(file)) ? ok() : last_error();
  }

  // Windows has no permission bits; the read-only attribute stands for a missing write bit.
  std::error_code set_permissions(FileHandle file, std::uint32_t permissions) override {
    // The present values are read first because the attributes are set as a whole: flags such as
    // hidden would be lost otherwise.
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(handle_of(file), FileBasicInfo, &info, sizeof info)) return last_error();
    // Only the owner's write bit counts: 0644 clears the read-only attribute, 0444 sets it, and
    // the other bits have no effect.
    if (permissions & 0200) info.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
    else info.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    return ::SetFileInformationByHandle(handle_of(file), FileBasicInfo, &info, sizeof info) ? ok() : last_error();
  }

  std::error_code close(FileHandle file) override { return ::CloseHandle(handle_of(file)) ? ok() : last_error(); }

  // A link in the place of the target is replaced by the rename, not followed; one in the place
  // of the source is refused.
  std::error_code rename(const Folder& folder, std::string_view from_name, std::string_view to_name) override {
    const fs::path from = entry_path(folder, from_name), to = entry_path(folder, to_name);
    if (from.empty() || to.empty()) return error(std::errc::invalid_argument);
    if (auto ec = length_error(to)) return ec;
    // This checks the length of the source path too, through attributes, which is why only the
    // target is measured above.
    if (auto ec = refuse_link(from)) return ec;
    // Write-through makes the call return only after the move has reached the disk; sync_folder
    // relies on that.
    if (::MoveFileExW(long_path(from).c_str(), long_path(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return ok();
    // Saved before is_folder, whose own Win32 call would replace the error.
    const std::error_code ec = last_error();
    // a folder in the way is refused as "access denied": said as what it is
    if (ec.value() == ERROR_ACCESS_DENIED && is_folder(to)) return error(std::errc::is_a_directory);
    return ec;
  }

  std::error_code link(const Folder& folder, std::string_view existing_name, std::string_view created_name) override {
    const fs::path existing = entry_path(folder, existing_name), created = entry_path(folder, created_name);
    if (existing.empty() || created.empty()) return error(std::errc::invalid_argument);
    if (auto ec = length_error(created)) return ec;
    if (auto ec = refuse_link(existing)) return ec;
    // Fails when the new name is taken, so it never replaces a file, unlike rename.
    return ::CreateHardLinkW(long_path(created).c_str(), long_path(existing).c_str(), nullptr) ? ok() : last_error();
  }

  // DeleteFile removes a link itself, never what it leads to.
  std::error_code remove(const Folder& folder, std::string_view name) override {
    const fs::path path = entry_path(folder, name);
    if (path.empty()) return error(std::errc::invalid_argument);
    // DeleteFile refuses folders and files with the read-only attribute, such as
    // set_permissions(0444) leaves behind.
    return ::DeleteFileW(long_path(path).c_str()) ? ok() : last_error();
  }

  std::error_code status(const Folder& folder, std::string_view name, FileStatus& status) override {
    status = {};
    const fs::path path = entry_path(folder, name);
    if (path.empty()) return error(std::errc::invalid_argument);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    bool exists = false;
    if (auto ec = attributes(path, data, exists)) return ec;
    // A missing entry is success with the kind None, as the reset above left it.
    if (!exists) return ok();
    const DWORD a = data.dwFileAttributes;
    // The link test must come first: a link to a folder has both the reparse and the directory
    // attribute and would otherwise be reported as a folder.
    status.kind = (a & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::Symlink
                  : (a & FILE_ATTRIBUTE_DIRECTORY)   ? FileKind::Directory
                  : (a & FILE_ATTRIBUTE_DEVICE)      ? FileKind::Other
                                                     : FileKind::Regular;
    // Matches set_permissions, which turns a missing 0200 bit into the read-only attribute.
    status.permissions = (a & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    // Widened before the shift, as moving a 32-bit value by 32 is undefined. A high part of 1 and
    // a low part of 5 give 4294967301.
    status.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return ok();
  }

  std::error_code list(const Folder& folder, std::vector<std::string>& names) override {
    WIN32_FIND_DATAW data{};
    HANDLE h = ::FindFirstFileW((long_path(folder.path) + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return last_error();
    // Emptied only once the search has begun, so a folder that cannot be read leaves the caller's
    // list as it was.
    names.clear();
    // FindFirstFile has already delivered one entry, so it is handled before the next is fetched.
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      // Names are returned as UTF-8, the form entry_path takes, so they can be passed straight
      // back to the other methods.
      const std::u8string u8 = fs::path(name).u8string();
      names.emplace_back(reinterpret_cast<const char*>(u8.data()), u8.size());
    } while (::FindNextFileW(h, &data));
    // Read before FindClose can change it. Running out of entries also arrives as an error code
    // and is the normal end.
    const DWORD err = ::GetLastError();
    ::FindClose(h);
    return err == ERROR_NO_MORE_FILES ? ok() : std::error_code(static_cast<int>(err), std::system_category());
  }

  // MoveFileEx with MOVEFILE_WRITE_THROUGH has made the renames durable already.
  std::error_code sync_folder(const Folder&) override { return ok(); }

  // The lock file is opened to be deleted on close, so a released lock leaves no file behind.
  std::error_code lock(const Folder& folder, std::string_view name, std::chrono::milliseconds wait,
                       FileHandle& lock) override {
    const fs::path lock_file = entry_path(folder, name);
    if (lock_file.empty()) return error(std::errc::invalid_argument);
    if (auto ec = length_error(lock_file)) return ec;
    if (auto ec = refuse_link(lock_file)) return ec;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      // OPEN_ALWAYS lets holder and waiters open the same file; who owns it is decided by
      // LockFileEx alone. All of them share deletion, which opening a delete-on-close file again
      // requires.
      HANDLE h = ::CreateFileW(long_path(lock_file).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        // These two count as busy and are tried again: a file marked for deletion answers new
        // opens with access denied until its last handle is closed.
        if (err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED)
          return {static_cast<int>(err), std::system_category()};
      } else {
        if (auto ec = check_opened(h, true)) {
          ::CloseHandle(h);
          return ec;
        }
        OVERLAPPED at{};
        // Locks the single byte at offset 0, which works on an empty file because a range may lie
        // past the end. Failing at once leaves the waiting to this loop.
        if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
          lock = file_of(h);
          return ok();
        }
        // Kept before CloseHandle, which could replace it.
        const DWORD err = ::GetLastError();
        ::CloseHandle(h);
        if (err != ERROR_LOCK_VIOLATION) return {static_cast<int>(err), std::system_category()};
      }
      // Reached only after a failed attempt, so a wait of 0 still tries once; the last pause may
      // run past the deadline by up to about 50 ms.
      if (std::chrono::steady_clock::now() >= deadline)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::error_code unlock(const Folder&, std::string_view, FileHandle lock) override {
    // Must name the same range as lock(): one byte at offset 0. It is released by hand first
    // because Windows does not promise when it frees the locks of a closed handle. The name is not
    // needed, as closing the handle deletes the file.
    OVERLAPPED at{};
    ::UnlockFileEx(handle_of(lock), 0, 1, 0, &at);
    return ::CloseHandle(handle_of(lock)) ? ok() : last_error();
  }

  // An id above INT_MAX turns negative here, and process_alive casts it back to the same DWORD.
  int process_id() override { return static_cast<int>(::GetCurrentProcessId()); }

  bool process_alive(int pid) override {
    HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Access denied proves that the process exists; other failures count as not running.
    if (!h) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so opening it
    // proves nothing and the exit code decides.
    const bool alive = ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    return alive;
  }
};

}  // namespace

// Created on the first call, thread-safely, and shared by all callers.
FileSystem& native_file_system() {
  static WindowsFileSystem file_system;
  return file_system;
}

NameLimits name_limits() { return {255, 32767}; }

}  // namespace zelmar::platform

#endif
