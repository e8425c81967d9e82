#include "core/exchange/commit_journal.h"

#include <charconv>

#include "core/base/path_text.h"
#include "core/error.h"
#include "core/exchange/output_interface.h"
#include "core/exchange/scratch_names.h"
#include "core/platform/file_error.h"
#include "core/platform/file_system.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using platform::Access;

constexpr std::string_view kHeader = "zelmar commit journal 1\n";
constexpr std::string_view kEnd = "end\n";

std::string bytes_of(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

/// "LEN:BYTES", so that any byte may stand in a name.
void put_field(std::string& out, const fs::path& p) {
  const std::string b = bytes_of(p);
  out += std::to_string(b.size());
  out += ':';
  out += b;
}

bool take_field(std::string_view& in, fs::path& p) {
  std::size_t size = 0;
  const auto [next, ec] = std::from_chars(in.data(), in.data() + in.size(), size);
  if (ec != std::errc() || next == in.data() + in.size() || *next != ':') return false;
  in.remove_prefix(static_cast<std::size_t>(next - in.data()) + 1);
  if (in.size() < size) return false;
  p = utf8_path(std::string(in.substr(0, size)));
  in.remove_prefix(size);
  return true;
}

bool take(std::string_view& in, std::string_view token) {
  if (!in.starts_with(token)) return false;
  in.remove_prefix(token.size());
  return true;
}

}  // namespace

CommitJournal::CommitJournal(platform::FileSystem& fs, fs::path folder) : fs_(fs), folder_(std::move(folder)) {}

fs::path CommitJournal::path() const { return folder_ / fs::path(kJournalFileName); }

// Files in the folder are named by their bare names, so the folder may be moved between runs.
std::string CommitJournal::encode(const std::vector<JournalEntry>& entries) const {
  auto stored = [&](const fs::path& p) {
    if (folder_of(p) == folder_) return p.filename();
    std::error_code ec;
    fs::path absolute = fs::absolute(p, ec);
    return ec ? p : absolute;
  };
  std::string out(kHeader);
  for (const auto& e : entries) {
    out += e.old_copy.empty() ? "N " : "R ";
    put_field(out, stored(e.target));
    if (!e.old_copy.empty()) {
      out += ' ';
      put_field(out, stored(e.old_copy));
    }
    out += '\n';
  }
  out += kEnd;
  return out;
}

std::vector<JournalEntry> CommitJournal::decode(const std::string& text) const {
  auto damaged = [&] {
    return Error("输出文件夹 " + path_utf8(folder_) + " 中的提交记录 " + std::string(kJournalFileName) +
                 " 已损坏：请检查文件夹中的文件后删除它");
  };
  auto placed = [&](const fs::path& p) { return p.is_absolute() ? p : folder_ / p; };
  std::string_view in = text;
  if (!take(in, kHeader)) throw damaged();
  std::vector<JournalEntry> entries;
  while (!take(in, kEnd)) {
    JournalEntry e;
    if (take(in, "N ")) {
      if (!take_field(in, e.target)) throw damaged();
    } else if (take(in, "R ")) {
      if (!take_field(in, e.target) || !take(in, " ") || !take_field(in, e.old_copy)) throw damaged();
      e.old_copy = placed(e.old_copy);
    } else {
      throw damaged();
    }
    if (!take(in, "\n")) throw damaged();
    e.target = placed(e.target);
    entries.push_back(std::move(e));
  }
  if (!in.empty()) throw damaged();
  return entries;
}

void CommitJournal::write(const std::vector<JournalEntry>& entries) {
  const fs::path temp = scratch_path(fs_, folder_, ".tmp");
  auto fail = [&](std::error_code ec) {
    return Error(platform::file_failure(path(), ec) + "（所有输出文件均未改动）");
  };
  platform::FileHandle file;
  if (auto ec = fs_.create_new(temp, file)) throw fail(ec);
  std::error_code ec = fs_.write(file, encode(entries));
  if (!ec) ec = fs_.sync(file);
  const std::error_code closed = fs_.close(file);
  if (!ec) ec = closed;
  if (!ec) ec = fs_.rename(temp, path());
  if (!ec) ec = fs_.sync_folder(folder_);
  if (ec) {
    fs_.remove(temp);
    fs_.remove(path());
    throw fail(ec);
  }
}

std::error_code CommitJournal::remove() {
  if (auto ec = fs_.remove(path())) return ec;
  return fs_.sync_folder(folder_);
}

std::string CommitJournal::read_all() const {
  platform::FileHandle file;
  if (auto ec = fs_.open_read(path(), file)) throw Error(platform::file_failure(path(), ec, Access::Read));
  std::string text;
  char buffer[4096];
  std::error_code ec;
  for (;;) {
    std::size_t got = 0;
    if ((ec = fs_.read(file, buffer, sizeof buffer, got)) || got == 0) break;
    text.append(buffer, got);
  }
  fs_.close(file);
  if (ec) throw Error(platform::file_failure(path(), ec, Access::Read));
  return text;
}

bool CommitJournal::restore() {
  platform::FileStatus st;
  if (auto ec = fs_.status(path(), st)) throw Error(platform::file_failure(path(), ec, Access::Read));
  if (st.kind == platform::FileKind::None) return false;
  const std::vector<JournalEntry> entries = decode(read_all());
  auto fail = [&](const fs::path& file, std::error_code ec) {
    return Error("无法恢复输出文件夹 " + path_utf8(folder_) + " 中上次中断时的原有文件：" +
                 platform::file_failure(file, ec));
  };
  // Every step may have been done already by a restore that was interrupted itself.
  for (const auto& e : entries) {
    if (e.old_copy.empty()) {
      if (auto ec = fs_.remove(e.target); ec && ec != std::errc::no_such_file_or_directory) throw fail(e.target, ec);
      continue;
    }
    platform::FileStatus old;
    if (auto ec = fs_.status(e.old_copy, old)) throw fail(e.target, ec);
    if (old.kind == platform::FileKind::None) continue;
    if (auto ec = fs_.rename(e.old_copy, e.target)) throw fail(e.target, ec);
    fs_.remove(e.old_copy);  // still there when it was a second name of the target itself
  }
  for (const auto& e : entries)
    if (auto ec = fs_.sync_folder(folder_of(e.target))) throw fail(e.target, ec);
  if (auto ec = remove()) throw fail(path(), ec);
  return true;
}

}  // namespace zelmar
