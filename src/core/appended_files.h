#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/exchange/exchange_files.h"
#include "core/exchange/output_interface.h"

namespace zelmar {

/// How many blocks an exchange file holds: one per magic line that starts a line.
int exchange_block_count(std::string_view bytes, Layout layout);

/// A folder whose appended files start afresh: the commands that append to a file replace it
/// instead, and nothing else changes.
class ReplacingFolder : public OutputFolder {
 public:
  explicit ReplacingFolder(OutputFolder& target) : target_(target) {}
  std::optional<std::string> read(const std::string&) const override { return std::nullopt; }
  std::shared_ptr<StagedFile> stage(const std::string& name, bool) const override { return target_.stage(name, false); }
  std::shared_ptr<const void> hold() const override { return target_.hold(); }
  void commit(const std::vector<PendingFile>& files) override { target_.commit(files); }

 private:
  OutputFolder& target_;
};

}  // namespace zelmar
