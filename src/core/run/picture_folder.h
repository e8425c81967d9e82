#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/exchange/output_interface.h"

namespace zelmar {

/// A folder that keeps a run's files in memory until its commit, then adds the files that
/// `extra` makes from them (as the folder would hold them after the commit) and commits all
/// together to the folder it stands for: the pictures of a chart are put in place with the
/// exchange files they show, or nothing is.
class PictureFolder : public OutputFolder {
 public:
  using Extra = std::function<std::vector<PendingFile>(const OutputFolder& after_commit)>;
  PictureFolder(OutputFolder& target, Extra extra) : target_(target), extra_(std::move(extra)) {}

  std::optional<std::string> read(const std::string& name) const override { return target_.read(name); }
  std::shared_ptr<const void> hold() const override { return target_.hold(); }
  void commit(const std::vector<PendingFile>& files) override;

 private:
  OutputFolder& target_;
  Extra extra_;
};

}  // namespace zelmar
