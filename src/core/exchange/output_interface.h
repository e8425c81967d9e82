#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar {

/// A file's new content being written under a temporary name, not yet in place.
class StagedFile {
 public:
  virtual ~StagedFile() = default;
  /// Adds bytes to the content; throws Error.
  virtual void write(std::string_view bytes) = 0;
  /// Starts making the content written so far durable, beside the caller's work, so that the
  /// commit has only what came after to wait for. A failure shows at the commit.
  virtual void settle() {}
  /// The whole content written so far, read back (a picture drawn from the files before they
  /// are put in place reads them so); throws Error.
  virtual std::string content() const = 0;
};

/// A file a commit will put in place: its content in `bytes`, or, when a folder on disk has
/// staged it, in the temporary file `staged`; or, with `remove`, a file the commit removes.
struct PendingFile {
  std::string name;   // UTF-8 file name inside the folder
  std::string bytes;  // complete new content, when held in memory
  std::shared_ptr<StagedFile> staged = nullptr;
  bool remove = false;
};

/// The folder the exchange files go to. Commands render everything first and then commit all
/// their files at once; a commit that fails leaves every file as it was.
class OutputFolder {
 public:
  virtual ~OutputFolder() = default;
  /// Current content of a file, or nothing when it does not exist.
  virtual std::optional<std::string> read(const std::string& name) const = 0;
  /// Starts the new content of a file where the folder keeps it until the commit; with `append`
  /// it starts as the current content. Null when the folder takes its files in memory: the
  /// batch then keeps their bytes itself.
  virtual std::shared_ptr<StagedFile> stage(const std::string& /*name*/, bool /*append*/) const { return nullptr; }
  /// Takes hold of the folder for files staged from several threads at once (a folder on disk:
  /// its lock, as the first file staged would take it), until the value returned is dropped.
  /// Null when the folder needs no hold; throws Error.
  virtual std::shared_ptr<const void> hold() const { return nullptr; }
  /// Puts every file of `files` in place, all or none; throws Error.
  virtual void commit(const std::vector<PendingFile>& files) = 0;
};

}  // namespace zelmar
