#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/exchange/output_folder.h"

namespace zelmar::testing {

/// An output folder in memory: file names to their bytes. It stages nothing (the base's
/// `stage`), so a batch keeps the files' bytes itself and commits them here whole.
class MemoryFolder : public OutputFolder {
 public:
  std::map<std::string, std::string> files;

  std::optional<std::string> read(const std::string& name) const override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }

  void commit(const std::vector<PendingFile>& pending) override {
    for (const auto& f : pending)
      if (f.remove) files.erase(f.name);
      else files[f.name] = f.bytes;
  }
};

}  // namespace zelmar::testing
