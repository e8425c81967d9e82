#include "core/exchange/temp_file.h"

#include <chrono>
#include <system_error>
#include <vector>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/folder_session.h"
#include "core/exchange/scratch_names.h"
#include "core/platform/file_error.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using platform::Access;

constexpr std::size_t kCopyBuffer = 64 * 1024;
constexpr const char* kUnchanged = "（所有输出文件均未改动）";
/// A long file starts to settle whenever this much more was written, so that the disk writes
/// it as it is rendered rather than all at the end.
constexpr std::uint64_t kSettleEvery = 8 * 1024 * 1024;

}  // namespace

TempFile::TempFile(std::shared_ptr<OpenFolder> folder, std::shared_ptr<FolderSession> session)
    : folder_(std::move(folder)), fs_(folder_->fs()), session_(std::move(session)) {}

std::shared_ptr<TempFile> TempFile::stage(std::shared_ptr<OpenFolder> folder, const std::string& name, bool append,
                                          std::shared_ptr<FolderSession> session) {
  std::shared_ptr<TempFile> file(new TempFile(std::move(folder), std::move(session)));
  const OpenFolder& dir = *file->folder_;
  file->shown_ = dir.shown(name);
  file->target_ = name;
  platform::FileStatus st;
  file->replaces_ = dir.regular_or_missing(name, Access::Write, &st);
  file->permissions_ = st.permissions;
  file->temp_ = scratch_name(file->fs_, ".tmp");
  if (auto ec = file->fs_.create_new(dir.folder(), file->temp_, file->file_)) {
    file->temp_.clear();
    file->fail(ec, Access::Write);
  }
  if (append && file->replaces_) file->copy_current_content();
  return file;
}

TempFile::~TempFile() {
  settled();  // the sync must be done with the file before it is closed
  if (file_.valid()) fs_.close(file_);
  if (!placed_ && !temp_.empty()) fs_.remove(folder_->folder(), temp_);
}

void TempFile::fail(std::error_code ec, Access access) const {
  throw Error(platform::file_failure(shown_, ec, access) + (access == Access::Write ? kUnchanged : ""));
}

std::string TempFile::content() const {
  platform::FileHandle in;
  if (auto ec = fs_.open_read(folder_->folder(), temp_, in)) fail(ec, Access::Read);
  std::string bytes;
  std::vector<char> buffer(kCopyBuffer);
  std::error_code ec;
  for (;;) {
    std::size_t got = 0;
    if ((ec = fs_.read(in, buffer.data(), buffer.size(), got)) || got == 0) break;
    bytes.append(buffer.data(), got);
  }
  fs_.close(in);
  if (ec) fail(ec, Access::Read);
  return bytes;
}

void TempFile::copy_current_content() {
  platform::FileHandle in;
  if (auto ec = fs_.open_read(folder_->folder(), target_, in)) fail(ec, Access::Read);
  std::vector<char> buffer(kCopyBuffer);
  std::error_code ec;
  for (;;) {
    std::size_t got = 0;
    if ((ec = fs_.read(in, buffer.data(), buffer.size(), got))) break;
    if (got == 0) break;
    if (auto wec = fs_.write(file_, std::string_view(buffer.data(), got))) {
      fs_.close(in);
      fail(wec, Access::Write);
    }
  }
  fs_.close(in);
  if (ec) fail(ec, Access::Read);
}

void TempFile::write(std::string_view bytes) {
  if (auto ec = fs_.write(file_, bytes)) fail(ec, Access::Write);
  unsettled_ += bytes.size();
  if (unsettled_ >= kSettleEvery &&
      (!settling_.valid() || settling_.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
    settle();
}

// On a thread of its own: the disk's wait is no work of the caller's, and the files of a run
// settle at once rather than one after another. A sync begun before goes first.
void TempFile::settle() {
  if (!file_.valid() || unsettled_ == 0) return;
  try {
    settling_ = std::async(std::launch::async, [fs = &fs_, file = file_, before = settling_] {
                  const std::error_code ec = before.valid() ? before.get() : std::error_code();
                  return ec ? ec : fs->sync(file);
                }).share();
    unsettled_ = 0;
  } catch (const std::system_error&) {
    // no thread to be had: the commit syncs it
  }
}

std::error_code TempFile::settled() {
  if (!settling_.valid()) return {};
  const std::error_code ec = settling_.get();
  settling_ = {};
  return ec;
}

void TempFile::finish() {
  if (!file_.valid()) return;
  std::error_code ec = settled();
  if (!ec && unsettled_ > 0) ec = fs_.sync(file_);
  if (!ec && replaces_) ec = fs_.set_permissions(file_, permissions_);
  const std::error_code closed = fs_.close(file_);
  file_ = {};
  if (!ec) ec = closed;
  if (ec) fail(ec, Access::Write);
}

}  // namespace zelmar
