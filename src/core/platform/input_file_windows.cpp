/*
 * Opens a path for reading on Windows and sorts what it got by asking the handle. Anything found
 * to be other than a regular file is closed again and reported through its kind with no error, so
 * a caller has to look at both.
 */
#ifdef _WIN32

#define NOMINMAX
#include <windows.h>

#include "core/platform/input_file.h"

namespace zelmar::platform {

std::error_code open_input(const std::filesystem::path& path, FileHandle& file, InputKind& kind) {
  // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is told apart from a missing file
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD e = ::GetLastError();
    // Both codes become the one portable error that open_regular_file tests for; it looks at the
    // parent itself to tell a missing folder from a missing file.
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND)
      return std::make_error_code(std::errc::no_such_file_or_directory);
    return {static_cast<int>(e), std::system_category()};
  }
  switch (::GetFileType(h)) {
    // A folder's handle is of the disk type too, so its attribute decides.
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      kind = ::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? InputKind::Folder
                                                                                                          : InputKind::Regular;
      break;
    }
    case FILE_TYPE_PIPE: kind = InputKind::Pipe; break;
    case FILE_TYPE_CHAR: kind = InputKind::Device; break;
    default: kind = InputKind::Other; break;
  }
  if (kind != InputKind::Regular) {
    ::CloseHandle(h);
    return {};
  }
  file.value = reinterpret_cast<std::intptr_t>(h);
  return {};
}

}  // namespace zelmar::platform

#endif
