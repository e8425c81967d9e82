#include "core/exchange/disk_folder.h"

#include <stdexcept>

#include "core/base/path_text.h"
#include "core/error.h"
#include "core/exchange/folder_session.h"
#include "core/exchange/staged_files.h"
#include "core/exchange/temp_file.h"
#include "core/platform/file_error.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using platform::Access;
using platform::FileKind;

}  // namespace

DiskFolder::DiskFolder(fs::path dir, DiskFolderOptions options)
    : dir_(std::move(dir)),
      options_(std::move(options)),
      fs_(options_.file_system ? *options_.file_system : platform::native_file_system()) {}

std::optional<std::string> DiskFolder::read(const std::string& name) const {
  const fs::path p = dir_ / utf8_path(name);
  platform::FileStatus st;
  if (auto ec = fs_.status(p, st)) throw Error(platform::file_failure(p, ec, Access::Read));
  if (st.kind == FileKind::None) return std::nullopt;
  if (st.kind == FileKind::Directory) throw Error(platform::file_failure(p, "这是一个文件夹", Access::Read));
  platform::FileHandle file;
  if (auto ec = fs_.open_read(p, file)) {
    if (ec == std::errc::no_such_file_or_directory) return std::nullopt;  // a link that leads nowhere
    throw Error(platform::file_failure(p, ec, Access::Read));
  }
  std::string bytes;
  std::string buffer(64 * 1024, '\0');
  std::error_code ec;
  for (;;) {
    std::size_t got = 0;
    if ((ec = fs_.read(file, buffer.data(), buffer.size(), got)) || got == 0) break;
    bytes.append(buffer.data(), got);
  }
  fs_.close(file);
  if (ec) throw Error(platform::file_failure(p, ec, Access::Read));
  return bytes;
}

std::shared_ptr<FolderSession> DiskFolder::session() const {
  const std::lock_guard lock(session_mutex_);
  std::shared_ptr<FolderSession> s = session_.lock();
  if (!s) {
    s = std::make_shared<FolderSession>(fs_, dir_, options_.lock_wait, options_.notice);
    session_ = s;
  }
  return s;
}

std::shared_ptr<StagedFile> DiskFolder::stage(const std::string& name, bool append) const {
  return TempFile::stage(fs_, dir_, name, append, session());
}

void DiskFolder::commit(const std::vector<PendingFile>& files) {
  if (files.empty()) return;
  const std::shared_ptr<FolderSession> held = session();
  StagedFiles staged(fs_);
  for (const auto& f : files) {
    if (f.remove) {
      staged.remove(dir_ / utf8_path(f.name));
      continue;
    }
    if (f.staged) {
      auto file = std::dynamic_pointer_cast<TempFile>(f.staged);
      if (!file) throw std::logic_error("a file staged elsewhere committed to a folder on disk");
      staged.add(std::move(file));
      continue;
    }
    auto file = TempFile::stage(fs_, dir_, f.name, false, held);
    file->write(f.bytes);
    staged.add(std::move(file));
  }
  staged.publish(&dir_);
}

void DiskFolder::recover() { session(); }

}  // namespace zelmar
