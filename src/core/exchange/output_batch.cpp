#include "core/exchange/output_batch.h"

#include <algorithm>
#include <stdexcept>

namespace zelmar {

std::size_t OutputBatch::begin_file(const std::string& name, bool append) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (files_[i].name != name) continue;
    if (!append) {
      PendingFile& f = files_[i];
      f.bytes.clear();
      f.staged.reset();  // its temporary file goes now
      f.staged = folder_.stage(name, false);
    }
    return i;
  }
  PendingFile f{name, {}, folder_.stage(name, append)};
  if (!f.staged && append) f.bytes = folder_.read(name).value_or(std::string());
  files_.push_back(std::move(f));
  return files_.size() - 1;
}

void OutputBatch::write(std::size_t file, std::string_view bytes) {
  if (file >= files_.size()) throw std::logic_error("batch written to a file it has not begun");
  PendingFile& f = files_[file];
  if (f.staged) f.staged->write(bytes);
  else f.bytes.append(bytes);
}

void OutputBatch::settle(std::size_t file) {
  if (file >= files_.size()) throw std::logic_error("batch settled a file it has not begun");
  if (files_[file].staged) files_[file].staged->settle();
}

void OutputBatch::add_block(const std::string& name, bool append, std::string_view block) {
  write(begin_file(name, append), block);
}

void OutputBatch::add_notice(std::string text) {
  if (std::find(notices_.begin(), notices_.end(), text) == notices_.end()) notices_.push_back(std::move(text));
}

}  // namespace zelmar
