#include "core/exchange/output_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "core/error.h"

namespace zelmar {
namespace fs = std::filesystem;

fs::path utf8_path(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string path_utf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

void OutputBatch::add_block(const std::string& name, bool append, std::string block) {
  for (auto& f : files_) {
    if (f.name == name) {
      f.bytes = append ? f.bytes + block : std::move(block);
      return;
    }
  }
  std::string bytes;
  if (append) bytes = folder_.read(name).value_or(std::string());
  bytes += block;
  files_.push_back({name, std::move(bytes)});
}

namespace {

std::string reason(int err) {
  switch (err) {
    case ENOSPC: return "磁盘空间不足";
    case EACCES:
    case EPERM: return "没有写入权限";
    case EROFS: return "文件夹只读";
    case EFBIG: return "文件超出允许的大小";
    case ENOENT: return "文件夹不存在";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    case EDQUOT: return "超出磁盘配额";
    default: return std::strerror(err);
  }
}

std::string temp_name(const std::string& name) {
  static std::mt19937_64 rng{std::random_device{}()};
  return "." + name + ".tmp" + std::to_string(rng() % 1000000000ULL);
}

/// Writes all bytes to a new file; returns the errno of a failure, 0 on success.
int write_new_file(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace

std::optional<std::string> DiskFolder::read(const std::string& name) const {
  const fs::path p = dir_ / utf8_path(name);
  std::error_code ec;
  if (!fs::exists(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Error("无法读取文件 " + path_utf8(p) + "：" + reason(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Error("无法读取文件 " + path_utf8(p));
  return bytes;
}

void DiskFolder::commit(const std::vector<PendingFile>& files) {
  StagedFiles staged;
  staged.stage(dir_, files);
  staged.publish();
}

StagedFiles::~StagedFiles() { discard(); }

void StagedFiles::discard() {
  std::error_code ec;
  for (const auto& m : moves_)
    if (!m.temp.empty()) fs::remove(m.temp, ec);
  moves_.clear();
}

void StagedFiles::stage(const fs::path& dir, const std::vector<PendingFile>& files) {
  // Everything that can fail happens before the first rename: checks, then all temporary files.
  for (const auto& f : files) {
    const fs::path target = dir / utf8_path(f.name);
    std::error_code ec;
    const auto st = fs::status(target, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
      throw Error("无法写入文件 " + path_utf8(target) + "：同名的文件夹或特殊文件已存在");
  }
  for (const auto& f : files) {
    fs::path temp = dir / utf8_path(temp_name(f.name));
    const int err = write_new_file(temp, f.bytes);
    if (err != 0) {
      std::error_code ec;
      fs::remove(temp, ec);
      throw Error("无法写入文件 " + path_utf8(dir / utf8_path(f.name)) + "：" + reason(err) +
                  "（所有输出文件均未改动）");
    }
    moves_.push_back({std::move(temp), dir / utf8_path(f.name)});
  }
}

void StagedFiles::publish() {
  for (auto& m : moves_) {
    std::error_code ec;
    fs::rename(m.temp, m.target, ec);
    if (ec) {
      discard();
      throw Error("无法写入文件 " + path_utf8(m.target) + "：" + ec.message());
    }
    m.temp.clear();  // in place: nothing to remove
  }
  moves_.clear();
}

}  // namespace zelmar
