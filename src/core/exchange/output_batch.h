#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/output_interface.h"

namespace zelmar {

/// The files one command (or a run of several) will commit, built up by its writers. Each file
/// goes where its folder stages it (a temporary file on disk) as it is written, so that the
/// batch holds only what a folder in memory keeps. Dropping the batch uncommitted drops every
/// staged file with it.
class OutputBatch {
 public:
  explicit OutputBatch(const OutputFolder& folder) : folder_(folder) {}
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;

  /// Starts a file anew or, with `append`, continues it: from what this batch wrote to it
  /// already, else from the folder's current content. Returns the file's number for `write`;
  /// throws Error.
  std::size_t begin_file(const std::string& name, bool append);
  /// Adds bytes to a file begun before; throws Error.
  void write(std::size_t file, std::string_view bytes);
  /// A whole block at once: begin_file and write.
  void add_block(const std::string& name, bool append, std::string_view block);
  /// The writer of a file is done with it for now: what the folder staged starts to be made
  /// durable at once, beside the rendering, rather than at the commit.
  void settle(std::size_t file);

  const std::vector<PendingFile>& files() const { return files_; }
  /// The files, taken out of the batch: to commit them together with those of other batches.
  std::vector<PendingFile> take_files() { return std::move(files_); }

  /// What the writers have to tell the user about the files beside them (a column too full for
  /// its texts), each said once however many writers say it.
  void add_notice(std::string text);
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  const OutputFolder& folder_;
  std::vector<PendingFile> files_;
  std::vector<std::string> notices_;
};

}  // namespace zelmar
