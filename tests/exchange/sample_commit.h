#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/exchange/output_folder.h"
#include "support/temp_dir.h"

namespace zelmar::testing {

/// A commit of four files into one folder: one replaced, one new, one appended to and one
/// appended to that does not exist yet. The replaced file has permission bits of its own.
struct SampleCommit {
#ifdef _WIN32
  static constexpr unsigned kFramePermissions = 0666;  // Windows keeps only a read-only attribute
#else
  static constexpr unsigned kFramePermissions = 0640;
#endif

  static void seed(const TempDir& dir) {
    dir.write("图框.wat", "old frame\r\n");
    std::filesystem::permissions(dir / "图框.wat", std::filesystem::perms(kFramePermissions));
    dir.write("回次点.wat", "old runs\r\n");
  }

  static void render(OutputBatch& batch) {
    batch.add_block("图框.wat", false, "new frame\r\n");
    batch.add_block("图框.wal", false, "frame lines\r\n");
    batch.add_block("回次点.wat", true, "new runs\r\n");
    batch.add_block("分层点.wat", true, "layers\r\n");
  }

  static TempDir::Snapshot committed() {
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

inline unsigned permissions_of(const std::filesystem::path& path) {
  return static_cast<unsigned>(std::filesystem::status(path).permissions() & std::filesystem::perms::mask);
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
