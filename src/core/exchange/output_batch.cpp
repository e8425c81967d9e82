#include "core/exchange/output_batch.h"

#include <stdexcept>

namespace zelmar {

void OutputBatch::begin_file(const std::string& name, bool append) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (files_[i].name != name) continue;
    current_ = i;
    if (!append) {
      PendingFile& f = files_[i];
      f.bytes.clear();
      f.staged.reset();  // its temporary file goes now
      f.staged = folder_.stage(name, false);
    }
    return;
  }
  PendingFile f{name, {}, folder_.stage(name, append)};
  if (!f.staged && append) f.bytes = folder_.read(name).value_or(std::string());
  files_.push_back(std::move(f));
  current_ = files_.size() - 1;
}

void OutputBatch::write(std::string_view bytes) {
  if (current_ >= files_.size()) throw std::logic_error("batch written before a file was begun");
  PendingFile& f = files_[current_];
  if (f.staged) f.staged->write(bytes);
  else f.bytes.append(bytes);
}

void OutputBatch::add_block(const std::string& name, bool append, std::string_view block) {
  begin_file(name, append);
  write(block);
}

}  // namespace zelmar
