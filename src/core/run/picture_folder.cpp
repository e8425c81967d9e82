#include "core/run/picture_folder.h"

namespace zelmar {
namespace {

/// The target folder as it will be once `files` are committed.
class AfterCommit : public OutputFolder {
 public:
  AfterCommit(const OutputFolder& target, const std::vector<PendingFile>& files) : target_(target), files_(files) {}
  std::optional<std::string> read(const std::string& name) const override {
    for (const PendingFile& f : files_)
      if (f.name == name) {
        if (f.remove) return std::nullopt;
        return f.staged ? f.staged->content() : f.bytes;
      }
    return target_.read(name);
  }
  void commit(const std::vector<PendingFile>&) override {}

 private:
  const OutputFolder& target_;
  const std::vector<PendingFile>& files_;
};

}  // namespace

void PictureFolder::commit(const std::vector<PendingFile>& files) {
  std::vector<PendingFile> all = files;
  for (PendingFile& f : extra_(AfterCommit(target_, files))) all.push_back(std::move(f));
  target_.commit(all);
}

}  // namespace zelmar
