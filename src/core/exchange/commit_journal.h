#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zelmar {

namespace platform {
class FileSystem;
}

/// A file a commit replaces and where its old content is kept meanwhile; no old copy when the
/// file is new.
struct JournalEntry {
  std::filesystem::path target;
  std::filesystem::path old_copy;
};

/// The record a commit leaves in the output folder while it renames: the files it replaces and
/// their old copies. It exists only between the first and the last rename, so a journal found
/// later means the commit was interrupted, and the next run puts the old files back.
class CommitJournal {
 public:
  CommitJournal(platform::FileSystem& fs, std::filesystem::path folder);

  /// Writes the journal whole through a temporary file and a rename; throws Error.
  void write(const std::vector<JournalEntry>& entries);
  std::error_code remove();
  /// Puts back the old files an interrupted commit's journal names, removes the files it made
  /// new and then the journal. False when there is no journal; throws Error.
  bool restore();

 private:
  std::filesystem::path path() const;
  std::string encode(const std::vector<JournalEntry>& entries) const;
  std::vector<JournalEntry> decode(const std::string& text) const;
  std::string read_all() const;

  platform::FileSystem& fs_;
  std::filesystem::path folder_;
};

}  // namespace zelmar
