#include "core/exchange/commit_journal.h"

#include <charconv>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/open_folder.h"
#include "core/exchange/scratch_names.h"
#include "core/platform/file_error.h"
#include "core/platform/file_system.h"

namespace zelmar {
namespace {

using platform::Access;

constexpr std::string_view kHeader = "zelmar commit journal 1\n";
constexpr std::string_view kEnd = "end\n";
/// A journal names at most a few dozen files; one far larger is no journal of ours.
constexpr std::size_t kLongestJournal = 1 << 20;

/// "LEN:BYTES", so that any byte may stand in a name.
void put_field(std::string& out, std::string_view name) {
  out += std::to_string(name.size());
  out += ':';
  out += name;
}

bool take_field(std::string_view& in, std::string& name) {
  std::size_t size = 0;
  const auto [next, ec] = std::from_chars(in.data(), in.data() + in.size(), size);
  if (ec != std::errc() || next == in.data() + in.size() || *next != ':') return false;
  in.remove_prefix(static_cast<std::size_t>(next - in.data()) + 1);
  if (in.size() < size) return false;
  name = std::string(in.substr(0, size));
  in.remove_prefix(size);
  return true;
}

bool take(std::string_view& in, std::string_view token) {
  if (!in.starts_with(token)) return false;
  in.remove_prefix(token.size());
  return true;
}

}  // namespace

std::string CommitJournal::encode(const std::vector<JournalEntry>& entries) {
  std::string out(kHeader);
  for (const auto& e : entries) {
    out += e.old_copy.empty() ? "N " : "R ";
    put_field(out, e.target);
    if (!e.old_copy.empty()) {
      out += ' ';
      put_field(out, e.old_copy);
    }
    out += '\n';
  }
  out += kEnd;
  return out;
}

std::vector<JournalEntry> CommitJournal::decode(std::string_view in, const OwnNames& own, const std::string& shown) {
  auto damaged = [&](const std::string& why) {
    return Error("输出文件夹 " + shown + " 中的提交记录 " + std::string(kJournalFileName) + " 已损坏（" + why +
                 "），没有改动任何文件：请检查文件夹中的文件后删除它");
  };
  const auto bad = [&] { return damaged("格式不对"); };
  if (!take(in, kHeader)) throw bad();
  std::vector<JournalEntry> entries;
  while (!take(in, kEnd)) {
    JournalEntry e;
    if (take(in, "N ")) {
      if (!take_field(in, e.target)) throw bad();
    } else if (take(in, "R ")) {
      if (!take_field(in, e.target) || !take(in, " ") || !take_field(in, e.old_copy)) throw bad();
    } else {
      throw bad();
    }
    if (!take(in, "\n")) throw bad();
    // only files of ours, by their bare names, and old copies of ours
    if (!own(e.target)) throw damaged("其中的 “" + e.target + "” 不是本程序在这个文件夹中的文件");
    if (!e.old_copy.empty() && (!scratch_owner(e.old_copy) || !e.old_copy.ends_with(".old")))
      throw damaged("其中的 “" + e.old_copy + "” 不是本程序的备份文件");
    entries.push_back(std::move(e));
  }
  if (!in.empty()) throw bad();
  return entries;
}

void CommitJournal::write(const std::vector<JournalEntry>& entries) {
  platform::FileSystem& fs = folder_.fs();
  const std::string temp = scratch_name(fs, ".tmp");
  auto fail = [&](std::error_code ec) {
    return Error(platform::file_failure(folder_.shown(kJournalFileName), ec) + "（所有输出文件均未改动）");
  };
  folder_.regular_or_missing(kJournalFileName, Access::Write);
  platform::FileHandle file;
  if (auto ec = fs.create_new(folder_.folder(), temp, file)) throw fail(ec);
  std::error_code ec = fs.write(file, encode(entries));
  if (!ec) ec = fs.sync(file);
  const std::error_code closed = fs.close(file);
  if (!ec) ec = closed;
  if (!ec) ec = fs.rename(folder_.folder(), temp, kJournalFileName);
  if (!ec) ec = fs.sync_folder(folder_.folder());
  if (ec) {
    fs.remove(folder_.folder(), temp);
    fs.remove(folder_.folder(), kJournalFileName);
    throw fail(ec);
  }
}

std::error_code CommitJournal::remove() {
  platform::FileSystem& fs = folder_.fs();
  if (auto ec = fs.remove(folder_.folder(), kJournalFileName)) return ec;
  return fs.sync_folder(folder_.folder());
}

std::string CommitJournal::read_all() const {
  platform::FileSystem& fs = folder_.fs();
  const auto fail = [&](std::error_code ec) {
    return Error(platform::file_failure(folder_.shown(kJournalFileName), ec, Access::Read));
  };
  platform::FileHandle file;
  if (auto ec = fs.open_read(folder_.folder(), kJournalFileName, file)) throw fail(ec);
  std::string text;
  char buffer[4096];
  std::error_code ec;
  for (;;) {
    std::size_t got = 0;
    if ((ec = fs.read(file, buffer, sizeof buffer, got)) || got == 0) break;
    text.append(buffer, got);
    if (text.size() > kLongestJournal) break;
  }
  fs.close(file);
  if (ec) throw fail(ec);
  return text;
}

bool CommitJournal::restore(const OwnNames& own) {
  platform::FileSystem& fs = folder_.fs();
  const auto& dir = folder_.folder();
  if (!folder_.regular_or_missing(kJournalFileName, Access::Read)) return false;
  const std::vector<JournalEntry> entries = decode(read_all(), own, path_utf8(folder_.path()));
  auto fail = [&](const std::string& file, std::error_code ec) {
    return Error("无法恢复输出文件夹 " + path_utf8(folder_.path()) + " 中上次中断时的原有文件：" +
                 platform::file_failure(folder_.shown(file), ec));
  };
  // Every step may have been done already by a restore that was interrupted itself. A link,
  // folder or pipe in the place of an entry is refused before anything is done.
  for (const auto& e : entries) {
    folder_.regular_or_missing(e.target, Access::Write);
    if (!e.old_copy.empty()) folder_.regular_or_missing(e.old_copy, Access::Write);
  }
  for (const auto& e : entries) {
    if (e.old_copy.empty()) {
      if (auto ec = fs.remove(dir, e.target); ec && ec != std::errc::no_such_file_or_directory) throw fail(e.target, ec);
      continue;
    }
    platform::FileStatus old;
    if (auto ec = fs.status(dir, e.old_copy, old)) throw fail(e.target, ec);
    if (old.kind == platform::FileKind::None) continue;
    if (auto ec = fs.rename(dir, e.old_copy, e.target)) throw fail(e.target, ec);
    fs.remove(dir, e.old_copy);  // still there when it was a second name of the target itself
  }
  if (auto ec = fs.sync_folder(dir)) throw fail(std::string(kJournalFileName), ec);
  if (auto ec = remove()) throw fail(std::string(kJournalFileName), ec);
  return true;
}

}  // namespace zelmar
