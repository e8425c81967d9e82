#include "core/exchange/staged_files.h"

#include <set>
#include <vector>

#include "core/error.h"
#include "core/exchange/commit_journal.h"
#include "core/exchange/scratch_names.h"
#include "core/exchange/temp_file.h"
#include "core/platform/file_error.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using platform::Access;

constexpr std::size_t kCopyBuffer = 64 * 1024;

/// A copy of `from` as a new file `to`, for file systems without hard links.
std::error_code copy_file(platform::FileSystem& fs, const fs::path& from, const fs::path& to) {
  platform::FileHandle in, out;
  if (auto ec = fs.open_read(from, in)) return ec;
  std::error_code ec = fs.create_new(to, out);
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
    if (ec) fs.remove(to);
  }
  fs.close(in);
  return ec;
}

}  // namespace

StagedFiles::~StagedFiles() {
  if (keep_journal_files_) return;
  for (const auto* copies : {&old_copies_, &removed_copies_})
    for (const auto& old : *copies)
      if (!old.empty()) fs_.remove(old);
}

void StagedFiles::stage(const fs::path& dir, const std::vector<PendingFile>& files) {
  for (const auto& f : files) {
    auto file = TempFile::stage(fs_, dir, f.name, false, nullptr);
    file->write(f.bytes);
    add(std::move(file));
  }
}

void StagedFiles::add(std::shared_ptr<TempFile> file) { files_.push_back(std::move(file)); }

void StagedFiles::remove(fs::path target) { removals_.push_back(std::move(target)); }

// The old copy is a second name of the old file, or a copy where there are no hard links.
void StagedFiles::keep_old_copies() {
  for (const auto& f : files_) {
    fs::path old;
    if (f->replaces()) {
      old = scratch_path(fs_, folder_of(f->target()), ".old");
      std::error_code ec = fs_.link(f->target(), old);
      if (ec) ec = copy_file(fs_, f->target(), old);
      if (ec == std::errc::no_such_file_or_directory) {  // gone since it was staged: now a new file
        ec.clear();
        old.clear();
      }
      if (ec) {
        if (ec == std::errc::permission_denied) throw Error(platform::file_failure(f->shown(), ec, Access::Read));
        throw Error(platform::file_failure(f->shown(), ec) + "（所有输出文件均未改动）");
      }
    }
    old_copies_.push_back(std::move(old));
  }
  for (const auto& target : removals_) {
    fs::path old = scratch_path(fs_, folder_of(target), ".old");
    std::error_code ec = fs_.link(target, old);
    if (ec && ec != std::errc::no_such_file_or_directory) ec = copy_file(fs_, target, old);
    if (ec == std::errc::no_such_file_or_directory) {  // nothing to remove
      ec.clear();
      old.clear();
    }
    if (ec) throw Error(platform::file_failure(target, ec) + "（所有输出文件均未改动）");
    removed_copies_.push_back(std::move(old));
  }
}

bool StagedFiles::roll_back(std::size_t done) {
  bool whole = true;
  // the removals come after every rename: `done` past the files counts the removals done
  for (std::size_t i = done > files_.size() ? std::min(done - files_.size(), removals_.size()) : 0; i-- > 0;) {
    if (removed_copies_[i].empty()) continue;
    if (fs_.rename(removed_copies_[i], removals_[i])) whole = false;
    else removed_copies_[i].clear();
  }
  for (std::size_t i = std::min(done, files_.size()); i-- > 0;) {
    const auto& f = files_[i];
    const std::error_code ec =
        old_copies_[i].empty() ? fs_.remove(f->target()) : fs_.rename(old_copies_[i], f->target());
    if (ec) whole = false;
    else old_copies_[i].clear();
  }
  return whole;
}

void StagedFiles::fail_rename(std::size_t done, const fs::path& file, std::error_code ec,
                              const fs::path* journal_folder) {
  const std::string what = platform::file_failure(file, ec);
  const bool whole = roll_back(done);
  if (whole && (!journal_folder || !CommitJournal(fs_, *journal_folder).remove()))
    throw Error(what + "（所有输出文件均未改动）");
  keep_journal_files_ = journal_folder != nullptr;
  throw Error(what + "；已改动的文件未能全部还原" +
              (journal_folder ? "，下次运行时将先恢复原有文件" : std::string()));
}

void StagedFiles::publish(const fs::path* journal_folder) {
  // Everything that can fail before the first rename: the contents, the old copies, the journal.
  for (const auto& f : files_) f->finish();
  keep_old_copies();
  if (journal_folder) {
    std::vector<JournalEntry> entries;
    for (std::size_t i = 0; i < files_.size(); ++i) entries.push_back({files_[i]->target(), old_copies_[i]});
    for (std::size_t i = 0; i < removals_.size(); ++i)
      if (!removed_copies_[i].empty()) entries.push_back({removals_[i], removed_copies_[i]});
    CommitJournal(fs_, *journal_folder).write(entries);
  }
  std::set<fs::path> folders;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (auto ec = fs_.rename(files_[i]->temp(), files_[i]->target()))
      fail_rename(i, files_[i]->shown(), ec, journal_folder);
    files_[i]->placed();
    folders.insert(folder_of(files_[i]->target()));
  }
  for (std::size_t i = 0; i < removals_.size(); ++i) {
    if (removed_copies_[i].empty()) continue;
    if (auto ec = fs_.remove(removals_[i])) fail_rename(files_.size() + i, removals_[i], ec, journal_folder);
    folders.insert(folder_of(removals_[i]));
  }
  const std::size_t all = files_.size() + removals_.size();
  for (const auto& folder : folders)
    if (auto ec = fs_.sync_folder(folder)) fail_rename(all, folder, ec, journal_folder);
  // Removing the journal is the moment the commit is done.
  if (journal_folder)
    if (auto ec = CommitJournal(fs_, *journal_folder).remove())
      fail_rename(all, *journal_folder / fs::path(kJournalFileName), ec, journal_folder);
  files_.clear();
  removals_.clear();
  for (const auto& old : removed_copies_)
    if (!old.empty()) fs_.remove(old);
  removed_copies_.clear();
}

}  // namespace zelmar
