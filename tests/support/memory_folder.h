#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/exchange/output_folder.h"

namespace zelmar::testing {

/// An output folder in memory. It can be told to fail a commit once `fail_after_bytes` bytes
/// have been written, the way a full disk fails half-way through a file.
class MemoryFolder : public OutputFolder {
 public:
  std::map<std::string, std::string> files;
  std::optional<std::size_t> fail_after_bytes;
  int commits = 0;

  std::optional<std::string> read(const std::string& name) const override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }

  void commit(const std::vector<PendingFile>& pending) override {
    std::size_t written = 0;
    for (const auto& f : pending) {
      written += f.bytes.size();
      if (fail_after_bytes && written > *fail_after_bytes) throw Error("无法写入文件 " + f.name + "：磁盘空间不足");
    }
    for (const auto& f : pending) files[f.name] = f.bytes;
    ++commits;
  }
};

}  // namespace zelmar::testing
