#include "core/exchange/open_folder.h"

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/platform/file_error.h"

namespace zelmar {

using platform::FileKind;

std::shared_ptr<OpenFolder> OpenFolder::open(platform::FileSystem& fs, const std::filesystem::path& path) {
  platform::Folder folder;
  if (auto ec = fs.open_folder(path, folder)) {
    const std::string why = ec == std::errc::not_a_directory ? "这不是一个文件夹"
                            : ec == std::errc::no_such_file_or_directory
                                ? "它不存在"
                                : platform::describe(ec, platform::Access::Write, path);
    throw Error("无法使用输出文件夹 " + path_utf8(path) + "：" + why, ErrorPlace::of_file(path_utf8(path)));
  }
  return std::shared_ptr<OpenFolder>(new OpenFolder(fs, std::move(folder)));
}

std::shared_ptr<OpenFolder> OpenFolder::open_inside(platform::FileSystem& fs, const std::filesystem::path& path) {
  const std::filesystem::path parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  const auto outer = open(fs, parent);
  platform::Folder folder;
  if (auto ec = fs.open_subfolder(outer->folder(), path_utf8(path.filename()), false, folder)) {
    platform::FileStatus st;
    fs.status(outer->folder(), path_utf8(path.filename()), st);
    const std::string why = st.kind == FileKind::Symlink || st.kind == FileKind::Other ? refused_kind(st.kind)
                            : ec == std::errc::not_a_directory                       ? "这不是一个文件夹"
                            : ec == std::errc::no_such_file_or_directory             ? "它不存在"
                                : platform::describe(ec, platform::Access::Write, path);
    throw Error("无法使用输出文件夹 " + path_utf8(path) + "：" + why, ErrorPlace::of_file(path_utf8(path)));
  }
  folder.path = path;
  return std::shared_ptr<OpenFolder>(new OpenFolder(fs, std::move(folder)));
}

OpenFolder::~OpenFolder() { fs_.close_folder(folder_); }

std::filesystem::path OpenFolder::shown(std::string_view name) const {
  return folder_.path / utf8_path(std::string(name));
}

std::string refused_kind(FileKind kind) {
  switch (kind) {
    case FileKind::Symlink:
      return "这是一个符号链接，本程序不会经由它改动文件夹以外的文件；请移走它后再运行";
    case FileKind::Directory:
      return "同名的文件夹已存在";
    case FileKind::Other:
      return "这是一个管道、设备或套接字，不是普通文件；请移走它后再运行";
    case FileKind::None:
    case FileKind::Regular:
      break;
  }
  return {};
}

bool OpenFolder::regular_or_missing(std::string_view name, platform::Access access,
                                    platform::FileStatus* status) const {
  platform::FileStatus st;
  const char* unchanged = access == platform::Access::Write ? "（所有输出文件均未改动）" : "";
  if (auto ec = fs_.status(folder_, name, st)) throw Error(platform::file_failure(shown(name), ec, access) + unchanged);
  if (status) *status = st;
  if (st.kind == FileKind::None) return false;
  if (st.kind == FileKind::Directory && access == platform::Access::Read)
    throw Error(platform::file_failure(shown(name), "这是一个文件夹", access));
  if (st.kind != FileKind::Regular) throw Error(platform::file_failure(shown(name), refused_kind(st.kind), access) + unchanged);
  return true;
}

}  // namespace zelmar
