#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/exchange/output_folder.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(DiskFolder, CommitReplacesFilesAndLeavesNoTemporaries) {
  TempDir dir;
  dir.write("图框.wat", "old");
  DiskFolder folder(dir.path());
  folder.commit({{"图框.wat", "new\r\n"}, {"图框.wal", "lines\r\n"}});
  EXPECT_EQ(dir.read("图框.wat"), "new\r\n");
  EXPECT_EQ(dir.read("图框.wal"), "lines\r\n");
  EXPECT_EQ(folder.read("图框.wat").value(), "new\r\n");
  EXPECT_FALSE(folder.read("missing.wat").has_value());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"图框.wal", "图框.wat"}));
}

TEST(DiskFolder, FailedCommitChangesNothing) {
  TempDir dir;
  dir.write("图框.wat", "old");
  fs::create_directory(dir.path() / utf8_path("图框.wal"));  // a folder where a file must go
  DiskFolder folder(dir.path());
  try {
    folder.commit({{"图框.wat", "new"}, {"图框.wal", "lines"}});
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("图框.wal"), std::string::npos) << e.what();
  }
  EXPECT_EQ(dir.read("图框.wat"), "old");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"图框.wal", "图框.wat"}));
}

TEST(DiskFolder, MissingFolderIsAnError) {
  TempDir dir;
  DiskFolder folder(dir.path() / "nope");
  EXPECT_THROW(folder.commit({{"a.wat", "x"}}), Error);
}

}  // namespace
}  // namespace zelmar
