#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zelmar {

class OpenFolder;

/// A file a commit replaces and the name its old content is kept under meanwhile, both bare
/// names in the folder; no old copy when the file is new.
struct JournalEntry {
  std::string target;
  std::string old_copy;
};

/// Which names a journal may name as the files it put in place: the folder's own files.
using OwnNames = std::function<bool(std::string_view)>;

/// The record a commit leaves in the output folder while it renames: the files it replaces and
/// their old copies. It exists only between the first and the last rename, so a journal found
/// later means the commit was interrupted, and the next run puts the old files back.
///
/// A journal is data, not a list of orders: it is acted on only when every entry names a file
/// of the folder's own set and an old copy of ours by its bare name; any other journal (one
/// planted, or left in a folder copied from elsewhere) makes the folder damaged and nothing is
/// touched.
class CommitJournal {
 public:
  explicit CommitJournal(const OpenFolder& folder) : folder_(folder) {}

  /// Writes the journal whole through a temporary file and a rename; throws Error.
  void write(const std::vector<JournalEntry>& entries);
  std::error_code remove();
  /// Puts back the old files an interrupted commit's journal names, removes the files it made
  /// new and then the journal. False when there is no journal; throws Error when the journal
  /// is damaged or names a file that is not one of `own`.
  bool restore(const OwnNames& own);

  /// The entries of a journal's text; throws Error when it is damaged.
  static std::vector<JournalEntry> decode(std::string_view text, const OwnNames& own, const std::string& shown);
  static std::string encode(const std::vector<JournalEntry>& entries);

 private:
  std::string read_all() const;

  const OpenFolder& folder_;
};

}  // namespace zelmar
