#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelmar {

/// A file a command has rendered in memory and will commit whole.
struct PendingFile {
  std::string name;   // UTF-8 file name inside the folder
  std::string bytes;  // complete new content
};

/// The folder the exchange files go to. Commands render everything first and then commit all
/// their files at once; a commit that fails leaves every file as it was.
class OutputFolder {
 public:
  virtual ~OutputFolder() = default;
  /// Current content of a file, or nothing when it does not exist.
  virtual std::optional<std::string> read(const std::string& name) const = 0;
  /// Replaces every file of `files` with its new bytes, all or none; throws Error.
  virtual void commit(const std::vector<PendingFile>& files) = 0;
};

/// A folder on disk. Each file goes through a temporary file in the same folder and a rename.
class DiskFolder : public OutputFolder {
 public:
  explicit DiskFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::optional<std::string> read(const std::string& name) const override;
  void commit(const std::vector<PendingFile>& files) override;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

/// New contents written under temporary names beside their targets, not yet in place: stage
/// every file of every folder first, then publish them all with renames. Whatever is dropped
/// unpublished (a later stage failed) is removed again, so a failure changes no target.
class StagedFiles {
 public:
  StagedFiles() = default;
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  /// Checks the targets in `dir` and writes the temporary files; throws Error.
  void stage(const std::filesystem::path& dir, const std::vector<PendingFile>& files);
  /// Renames every staged file over its target; throws Error.
  void publish();

 private:
  struct Move {
    std::filesystem::path temp;
    std::filesystem::path target;
  };
  void discard();
  std::vector<Move> moves_;
};

/// The files one command (or a run of several) will commit, built up by its writers. An appended
/// file starts from the folder's current content, or from what this batch already holds for it.
class OutputBatch {
 public:
  explicit OutputBatch(const OutputFolder& folder) : folder_(folder) {}
  void add_block(const std::string& name, bool append, std::string block);
  const std::vector<PendingFile>& files() const { return files_; }

 private:
  const OutputFolder& folder_;
  std::vector<PendingFile> files_;
};

/// A path from a UTF-8 string, and back.
std::filesystem::path utf8_path(const std::string& utf8);
std::string path_utf8(const std::filesystem::path& path);

}  // namespace zelmar
