#pragma once

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "core/exchange/output_folder.h"
#include "support/temp_dir.h"

namespace zelmar::testing {

/// A commit of four files into one folder: one replaced, one new, one appended to and one
/// appended to that does not exist yet. The replaced file has permission bits of its own.
struct SampleCommit {
  static constexpr mode_t kFramePermissions = 0640;

  static void seed(const TempDir& dir) {
    dir.write("图框.wat", "old frame\r\n");
    ::chmod((dir / "图框.wat").c_str(), kFramePermissions);
    dir.write("回次点.wat", "old runs\r\n");
  }

  static void render(OutputBatch& batch) {
    batch.add_block("图框.wat", false, "new frame\r\n");
    batch.add_block("图框.wal", false, "frame lines\r\n");
    batch.add_block("回次点.wat", true, "new runs\r\n");
    batch.add_block("分层点.wat", true, "layers\r\n");
  }

  static std::vector<std::pair<std::string, std::string>> committed() {
    return {{"分层点.wat", "layers\r\n"},
            {"回次点.wat", "old runs\r\nnew runs\r\n"},
            {"图框.wal", "frame lines\r\n"},
            {"图框.wat", "new frame\r\n"}};
  }

  static void run(DiskFolder& folder) {
    OutputBatch batch(folder);
    render(batch);
    folder.commit(batch.files());
  }
};

inline mode_t permissions_of(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

/// Whether the reason a message gives (after "：") is all ours: no English words of the system.
inline bool reason_in_chinese(const std::string& message) {
  const auto colon = message.find("：");
  if (colon == std::string::npos) return false;
  for (char c : message.substr(colon))
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;
  return true;
}

}  // namespace zelmar::testing
