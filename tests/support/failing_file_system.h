#pragma once

#include <unistd.h>

#include <mutex>
#include <string_view>
#include <system_error>

#include "core/platform/file_system.h"

namespace zelmar::testing {

/// The machine's file system with one operation made to fail, the way a disk fills up or the
/// system refuses a rename: the `fail_at`-th operation (from 1), or the `fail_at`-th of kind
/// `fail_kind` ("rename", "open_read", …), returns `error` and does nothing. With `exit_after_rename`
/// the process ends (`_exit`) right after that rename, as if killed in the middle of a commit.
class FailingFileSystem : public platform::FileSystem {
 public:
  int fail_at = 0;
  std::string_view fail_kind;
  std::error_code error = std::make_error_code(std::errc::io_error);
  int exit_after_rename = 0;

  explicit FailingFileSystem(platform::FileSystem& real = platform::native_file_system()) : real_(&real) {}

  int operations = 0;  // counted so far, of `fail_kind` when one is given
  int renames = 0;
  bool failed = false;

  std::error_code open_folder(const std::filesystem::path& path, platform::Folder& folder) override {
    if (auto ec = step("open_folder")) return ec;
    return real_->open_folder(path, folder);
  }
  std::error_code open_subfolder(const platform::Folder& parent, std::string_view name, bool create,
                                 platform::Folder& folder) override {
    if (auto ec = step("open_subfolder")) return ec;
    return real_->open_subfolder(parent, name, create, folder);
  }
  std::error_code close_folder(platform::Folder& folder) override { return real_->close_folder(folder); }
  std::error_code create_new(const platform::Folder& folder, std::string_view name, platform::FileHandle& file) override {
    if (auto ec = step("create_new")) return ec;
    return real_->create_new(folder, name, file);
  }
  std::error_code open_read(const platform::Folder& folder, std::string_view name, platform::FileHandle& file) override {
    if (auto ec = step("open_read")) return ec;
    return real_->open_read(folder, name, file);
  }
  std::error_code write(platform::FileHandle file, std::string_view bytes) override {
    if (auto ec = step("write")) return ec;
    return real_->write(file, bytes);
  }
  std::error_code read(platform::FileHandle file, char* buffer, std::size_t size, std::size_t& got) override {
    if (auto ec = step("read")) return ec;
    return real_->read(file, buffer, size, got);
  }
  std::error_code sync(platform::FileHandle file) override {
    if (auto ec = step("sync")) return ec;
    return real_->sync(file);
  }
  std::error_code set_permissions(platform::FileHandle file, std::uint32_t permissions) override {
    if (auto ec = step("set_permissions")) return ec;
    return real_->set_permissions(file, permissions);
  }
  // A failed close still lets the descriptor go, as close(2) does.
  std::error_code close(platform::FileHandle file) override {
    const std::error_code ec = step("close");
    const std::error_code closed = real_->close(file);
    return ec ? ec : closed;
  }
  std::error_code rename(const platform::Folder& folder, std::string_view from, std::string_view to) override {
    if (auto ec = step("rename")) return ec;
    const std::error_code ec = real_->rename(folder, from, to);
    if (!ec && ++renames == exit_after_rename) _exit(0);
    return ec;
  }
  std::error_code link(const platform::Folder& folder, std::string_view existing, std::string_view created) override {
    if (auto ec = step("link")) return ec;
    return real_->link(folder, existing, created);
  }
  std::error_code remove(const platform::Folder& folder, std::string_view name) override {
    if (auto ec = step("remove")) return ec;
    return real_->remove(folder, name);
  }
  std::error_code status(const platform::Folder& folder, std::string_view name, platform::FileStatus& status) override {
    if (auto ec = step("status")) return ec;
    return real_->status(folder, name, status);
  }
  std::error_code list(const platform::Folder& folder, std::vector<std::string>& names) override {
    if (auto ec = step("list")) return ec;
    return real_->list(folder, names);
  }
  std::error_code sync_folder(const platform::Folder& folder) override {
    if (auto ec = step("sync_folder")) return ec;
    return real_->sync_folder(folder);
  }
  std::error_code lock(const platform::Folder& folder, std::string_view name, std::chrono::milliseconds wait,
                       platform::FileHandle& lock) override {
    if (auto ec = step("lock")) return ec;
    return real_->lock(folder, name, wait, lock);
  }
  std::error_code unlock(const platform::Folder& folder, std::string_view name, platform::FileHandle lock) override {
    const std::error_code ec = step("unlock");
    const std::error_code released = real_->unlock(folder, name, lock);
    return ec ? ec : released;
  }
  int process_id() override { return real_->process_id(); }
  bool process_alive(int pid) override { return real_->process_alive(pid); }

 private:
  // A file's sync may run on a thread of its own, beside the writer's next step.
  std::error_code step(std::string_view kind) {
    const std::lock_guard lock(mutex_);
    if (!fail_kind.empty() && kind != fail_kind) return {};
    if (++operations != fail_at) return {};
    failed = true;
    return error;
  }

  platform::FileSystem* real_ = &platform::native_file_system();
  std::mutex mutex_;
};

}  // namespace zelmar::testing
