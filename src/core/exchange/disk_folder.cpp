#include "core/exchange/disk_folder.h"

#include <stdexcept>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/folder_session.h"
#include "core/exchange/scratch_names.h"
#include "core/exchange/staged_files.h"
#include "core/exchange/temp_file.h"
#include "core/platform/file_error.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using platform::Access;

constexpr std::size_t kReadBuffer = 64 * 1024;

}  // namespace

DiskFolder::DiskFolder(fs::path dir, DiskFolderOptions options)
    : dir_(std::move(dir)),
      options_(std::move(options)),
      fs_(options_.file_system ? *options_.file_system : platform::native_file_system()) {
  if (!options_.own) options_.own = chart_file_name;
}

std::shared_ptr<OpenFolder> DiskFolder::opened() const {
  const std::lock_guard lock(session_mutex_);
  if (!opened_) opened_ = options_.named_from_data ? OpenFolder::open_inside(fs_, dir_) : OpenFolder::open(fs_, dir_);
  return opened_;
}

std::optional<std::string> DiskFolder::read(const std::string& name) const {
  {
    // a folder not made yet holds nothing
    const std::lock_guard lock(session_mutex_);
    std::error_code ec;
    if (!opened_ && !std::filesystem::exists(dir_, ec) && !ec) return std::nullopt;
  }
  const auto folder = opened();
  platform::FileStatus st;
  if (!folder->regular_or_missing(name, Access::Read, &st)) return std::nullopt;
  platform::FileHandle file;
  if (auto ec = fs_.open_read(folder->folder(), name, file)) {
    if (ec == std::errc::no_such_file_or_directory) return std::nullopt;  // removed meanwhile
    throw Error(platform::file_failure(folder->shown(name), ec, Access::Read));
  }
  // straight into one buffer of the size the file had, grown when it has grown since
  std::string bytes(static_cast<std::size_t>(st.size), '\0');
  std::size_t done = 0;
  std::error_code ec;
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() + kReadBuffer);
    std::size_t got = 0;
    if ((ec = fs_.read(file, bytes.data() + done, bytes.size() - done, got)) || got == 0) break;
    done += got;
  }
  bytes.resize(done);
  fs_.close(file);
  if (ec) throw Error(platform::file_failure(folder->shown(name), ec, Access::Read));
  return bytes;
}

std::shared_ptr<FolderSession> DiskFolder::session() const {
  auto folder = opened();
  const std::lock_guard lock(session_mutex_);
  std::shared_ptr<FolderSession> s = session_.lock();
  if (!s) {
    s = std::make_shared<FolderSession>(std::move(folder), options_.lock_wait, options_.notice, options_.own);
    session_ = s;
  }
  return s;
}

std::shared_ptr<StagedFile> DiskFolder::stage(const std::string& name, bool append) const {
  auto held = session();
  return TempFile::stage(held->folder(), name, append, held);
}

void DiskFolder::commit(const std::vector<PendingFile>& files) {
  if (files.empty()) return;
  const std::shared_ptr<FolderSession> held = session();
  StagedFiles staged(fs_);
  for (const auto& f : files) {
    // the journal of an interrupted commit is acted on only for names of the folder's own set
    if (!options_.own(f.name)) throw std::logic_error("a file outside the folder's own set committed to it");
    if (f.remove) {
      staged.remove(held->folder(), f.name);
      continue;
    }
    if (f.staged) {
      auto file = std::dynamic_pointer_cast<TempFile>(f.staged);
      if (!file) throw std::logic_error("a file staged elsewhere committed to a folder on disk");
      staged.add(std::move(file));
      continue;
    }
    auto file = TempFile::stage(held->folder(), f.name, false, held);
    file->write(f.bytes);
    staged.add(std::move(file));
  }
  staged.publish(held->folder().get());
}

void DiskFolder::recover() { session(); }

}  // namespace zelmar
