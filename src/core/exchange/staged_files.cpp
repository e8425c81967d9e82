#include "core/exchange/staged_files.h"

#include <map>
#include <vector>

#include "core/base/error.h"
#include "core/exchange/commit_journal.h"
#include "core/exchange/scratch_names.h"
#include "core/exchange/temp_file.h"
#include "core/platform/file_error.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using platform::Access;

constexpr std::size_t kCopyBuffer = 64 * 1024;
constexpr const char* kUnchanged = "（所有输出文件均未改动）";

/// A copy of `from` as a new file `to` in the same folder, for file systems without hard links.
std::error_code copy_file(const OpenFolder& dir, const std::string& from, const std::string& to) {
  platform::FileSystem& fs = dir.fs();
  platform::FileHandle in, out;
  if (auto ec = fs.open_read(dir.folder(), from, in)) return ec;
  std::error_code ec = fs.create_new(dir.folder(), to, out);
  if (!ec) {
    std::vector<char> buffer(kCopyBuffer);
    for (;;) {
      std::size_t got = 0;
      if ((ec = fs.read(in, buffer.data(), buffer.size(), got)) || got == 0) break;
      if ((ec = fs.write(out, std::string_view(buffer.data(), got)))) break;
    }
    if (!ec) ec = fs.sync(out);
    const std::error_code closed = fs.close(out);
    if (!ec) ec = closed;
    if (ec) fs.remove(dir.folder(), to);
  }
  fs.close(in);
  return ec;
}

/// A second name of the file `name`, or a copy of it; empty when the file is not there.
std::string keep_old(const OpenFolder& dir, const std::string& name, std::error_code& ec) {
  std::string old = scratch_name(dir.fs(), ".old");
  ec = dir.fs().link(dir.folder(), name, old);
  if (ec && ec != std::errc::no_such_file_or_directory) ec = copy_file(dir, name, old);
  if (ec == std::errc::no_such_file_or_directory) {  // gone since it was staged
    ec.clear();
    old.clear();
  }
  return ec ? std::string() : old;
}

}  // namespace

StagedFiles::~StagedFiles() {
  if (keep_journal_files_) return;
  for (std::size_t i = 0; i < old_copies_.size(); ++i)
    if (!old_copies_[i].empty()) fs_.remove(files_[i]->folder()->folder(), old_copies_[i]);
  for (const auto& r : removals_)
    if (!r.old_copy.empty()) fs_.remove(r.folder->folder(), r.old_copy);
}

void StagedFiles::stage(const fs::path& dir, const std::vector<PendingFile>& files) {
  const auto folder = OpenFolder::open(fs_, dir);
  for (const auto& f : files) {
    auto file = TempFile::stage(folder, f.name, false, nullptr);
    file->write(f.bytes);
    add(std::move(file));
  }
}

void StagedFiles::add(std::shared_ptr<TempFile> file) { files_.push_back(std::move(file)); }

void StagedFiles::remove(std::shared_ptr<OpenFolder> folder, std::string name) {
  removals_.push_back({std::move(folder), std::move(name), {}});
}

// The old copy is a second name of the old file, or a copy where there are no hard links.
void StagedFiles::keep_old_copies() {
  for (const auto& f : files_) {
    std::string old;
    if (f->replaces()) {
      std::error_code ec;
      old = keep_old(*f->folder(), f->target(), ec);
      if (ec == std::errc::permission_denied) throw Error(platform::file_failure(f->shown(), ec, Access::Read));
      if (ec) throw Error(platform::file_failure(f->shown(), ec) + kUnchanged);
    }
    old_copies_.push_back(std::move(old));
  }
  for (auto& r : removals_) {
    r.folder->regular_or_missing(r.name, Access::Write);
    std::error_code ec;
    r.old_copy = keep_old(*r.folder, r.name, ec);
    if (ec) throw Error(platform::file_failure(r.folder->shown(r.name), ec) + kUnchanged);
  }
}

bool StagedFiles::roll_back(std::size_t done) {
  bool whole = true;
  // the removals come after every rename: `done` past the files counts the removals done
  for (std::size_t i = done > files_.size() ? std::min(done - files_.size(), removals_.size()) : 0; i-- > 0;) {
    auto& r = removals_[i];
    if (r.old_copy.empty()) continue;
    if (fs_.rename(r.folder->folder(), r.old_copy, r.name)) whole = false;
    else r.old_copy.clear();
  }
  for (std::size_t i = std::min(done, files_.size()); i-- > 0;) {
    const auto& f = files_[i];
    const auto& dir = f->folder()->folder();
    const std::error_code ec =
        old_copies_[i].empty() ? fs_.remove(dir, f->target()) : fs_.rename(dir, old_copies_[i], f->target());
    if (ec) whole = false;
    else old_copies_[i].clear();
  }
  return whole;
}

void StagedFiles::fail_rename(std::size_t done, const fs::path& file, std::error_code ec,
                              const OpenFolder* journal_folder) {
  const std::string what = platform::file_failure(file, ec);
  const bool whole = roll_back(done);
  if (whole && (!journal_folder || !CommitJournal(*journal_folder).remove())) throw Error(what + kUnchanged);
  keep_journal_files_ = journal_folder != nullptr;
  throw Error(what + "；已改动的文件未能全部还原" +
              (journal_folder ? "，下次运行时将先恢复原有文件" : std::string()));
}

void StagedFiles::publish(const OpenFolder* journal_folder) {
  // Everything that can fail before the first rename: the contents, the old copies, the journal.
  for (const auto& f : files_) f->finish();
  keep_old_copies();
  if (journal_folder) {
    std::vector<JournalEntry> entries;
    for (std::size_t i = 0; i < files_.size(); ++i) entries.push_back({files_[i]->target(), old_copies_[i]});
    for (const auto& r : removals_)
      if (!r.old_copy.empty()) entries.push_back({r.name, r.old_copy});
    CommitJournal(*journal_folder).write(entries);
  }
  std::map<const OpenFolder*, const OpenFolder*> folders;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const OpenFolder& dir = *files_[i]->folder();
    if (auto ec = fs_.rename(dir.folder(), files_[i]->temp(), files_[i]->target()))
      fail_rename(i, files_[i]->shown(), ec, journal_folder);
    files_[i]->placed();
    folders[&dir] = &dir;
  }
  for (std::size_t i = 0; i < removals_.size(); ++i) {
    const auto& r = removals_[i];
    if (r.old_copy.empty()) continue;
    if (auto ec = fs_.remove(r.folder->folder(), r.name))
      fail_rename(files_.size() + i, r.folder->shown(r.name), ec, journal_folder);
    folders[r.folder.get()] = r.folder.get();
  }
  const std::size_t all = files_.size() + removals_.size();
  for (const auto& [key, dir] : folders)
    if (auto ec = fs_.sync_folder(dir->folder())) fail_rename(all, dir->path(), ec, journal_folder);
  // Removing the journal is the moment the commit is done.
  if (journal_folder)
    if (auto ec = CommitJournal(*journal_folder).remove())
      fail_rename(all, journal_folder->shown(kJournalFileName), ec, journal_folder);
  for (std::size_t i = 0; i < old_copies_.size(); ++i)
    if (!old_copies_[i].empty()) fs_.remove(files_[i]->folder()->folder(), old_copies_[i]);
  old_copies_.clear();
  files_.clear();
  for (const auto& r : removals_)
    if (!r.old_copy.empty()) fs_.remove(r.folder->folder(), r.old_copy);
  removals_.clear();
}

}  // namespace zelmar
