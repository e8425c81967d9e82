// Whatever stands in the output folder where a file of ours, the manifest, the lock or the
// journal should be, and whatever a journal left there names, nothing outside the folder is
// read, written or removed, and a refused run changes nothing inside it either.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "exchange/sample_commit.h"
#include "support/failing_file_system.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using testing::FailingFileSystem;
using testing::SampleCommit;
using testing::TempDir;

/// A project folder: the output folder `out` with a hole's files, a sibling folder and a file
/// beside them, which no run into `out` may touch.
struct Surroundings {
  // Every path a test plants or checks lies under this folder, so a tree taken of it shows a
  // change in out, in the sibling folder or beside them alike.
  TempDir dir;
  Surroundings() {
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "sibling");
    // The sibling's files bear the names of files in out but hold other bytes, so one read or
    // written in place of the other shows in a comparison.
    dir.write("sibling/回次点.wat", "a sibling's runs\r\n");
    dir.write("sibling/图框.wat", "a sibling's frame\r\n");
    dir.write("elsewhere.txt", "a file elsewhere\r\n");
    dir.write("out/图框.wat", "old frame\r\n");
    dir.write("out/回次点.wat", "old runs\r\n");
  }
  fs::path out() const { return dir / "out"; }
};

/// A named pipe; false where a folder holds none (Windows).
bool make_fifo(const fs::path& path) {
#ifdef _WIN32
  (void)path;
  // False counts as an entry this system cannot make: the case is left out and reported at the
  // end, not failed.
  return false;
#else
  return ::mkfifo(path.c_str(), 0666) == 0;
#endif
}

/// A symbolic link (a reparse point on Windows); false where none can be made (wine).
bool make_link(const fs::path& target, const fs::path& link) {
  // The error_code overload turns a refusal into false instead of an exception. The target need
  // not exist and is stored as given: a relative one is resolved from the link's own folder, so
  // "../elsewhere.txt" planted in out names the file beside out.
  std::error_code ec;
  fs::create_symlink(target, link, ec);
  return !ec;
}

// One entry to plant in out before a run, and how that run should end.
struct Planted {
  const char* name;
  std::function<bool(const Surroundings&)> plant;  // false when this system cannot make it
  const char* refused;  // the entry the message names, "" when the run goes through
  const char* reason;   // what the message says of it
};

// Both texts are compared with the message word for word, straight after the path and a full-width
// colon, so a change of the program's wording has to be made here too.
constexpr const char* kLink = "这是一个符号链接，本程序不会经由它改动文件夹以外的文件；请移走它后再运行";
constexpr const char* kSpecial = "这是一个管道、设备或套接字，不是普通文件；请移走它后再运行";

const std::vector<Planted>& planted_entries() {
  static const std::vector<Planted> cases = {
      {"a link to a file outside as a file of ours",
       [](const Surroundings& s) {
         // The regular file has to go first: neither a symbolic link nor a pipe can be made under
         // a name that is taken.
         fs::remove(s.out() / "图框.wat");
         return make_link("../sibling/图框.wat", s.out() / "图框.wat");
       },
       "图框.wat", kLink},
      {"a link to a file outside as an appended file of ours",
       [](const Surroundings& s) {
         fs::remove(s.out() / "回次点.wat");
         // This target is built from the temporary folder's path, where the case above gives one
         // relative to out.
         return make_link(s.dir / "sibling/回次点.wat", s.out() / "回次点.wat");
       },
       "回次点.wat", kLink},
      {"a dangling link as a new file of ours",
       [](const Surroundings& s) { return make_link("../sibling/分层点.wat", s.out() / "分层点.wat"); },
       "分层点.wat", kLink},
      {"a link to a device as a file of ours",
       [](const Surroundings& s) { return make_link("/dev/null", s.out() / "图框.wal"); }, "图框.wal", kLink},
      {"a pipe as a file of ours",
       [](const Surroundings& s) { return make_fifo(s.out() / "分层点.wat"); }, "分层点.wat",
       kSpecial},
      {"a pipe as an appended file of ours",
       [](const Surroundings& s) {
         fs::remove(s.out() / "回次点.wat");
         return make_fifo(s.out() / "回次点.wat");
       },
       "回次点.wat", kSpecial},
      {"a link as the lock",
       [](const Surroundings& s) { return make_link("../elsewhere.txt", s.out() / ".zelmar-lock"); },
       ".zelmar-lock", kLink},
      {"a dangling link as the lock",
       [](const Surroundings& s) { return make_link("../made-by-the-lock", s.out() / ".zelmar-lock"); },
       ".zelmar-lock", kLink},
      {"a pipe as the lock",
       [](const Surroundings& s) { return make_fifo(s.out() / ".zelmar-lock"); },
       ".zelmar-lock", kSpecial},
      {"a link as the journal",
       [](const Surroundings& s) { return make_link("../elsewhere.txt", s.out() / ".zelmar-journal"); },
       ".zelmar-journal", kLink},
      {"a pipe as the journal",
       [](const Surroundings& s) { return make_fifo(s.out() / ".zelmar-journal"); },
       ".zelmar-journal", kSpecial},
      {"a link as a scratch file of a dead run is left as it is",
       [](const Surroundings& s) { return make_link("../elsewhere.txt", s.out() / ".zelmar-999999-1.tmp"); }, "",
       ""},
  };
  return cases;
}

/// The machine's file system, and the same where the kernel refuses openat2.
std::vector<std::pair<const char*, platform::FileSystem*>> file_systems() {
  // The name goes into the trace of a failing case. On Linux each planted entry is tried through
  // both file systems, elsewhere through the native one alone.
  return {{"openat2", &platform::native_file_system()},
#ifdef __linux__
          {"O_NOFOLLOW", &platform::file_system_without_openat2()}
#endif
  };
}

TEST(BeneathTheFolder, AnEntryPlantedWhereAFileOfOursGoesIsRefusedAndNothingChanges) {
  std::vector<std::string> unmade;
  for (const auto& [way, real] : file_systems())
    for (const Planted& c : planted_entries()) {
      SCOPED_TRACE(std::string(way) + ": " + c.name);
      // Fresh surroundings for each case, so that no entry planted earlier is met by a later run.
      Surroundings s;
      // A case that cannot be planted is noted and passed over, so the remaining ones still run.
      if (!c.plant(s)) {
        unmade.push_back(c.name);
        continue;
      }
      // Taken after planting, so the planted entry itself has to survive the run, and from the
      // root rather than out, so the neighbours are compared as well.
      const auto before = TempDir::tree_of(s.dir.path());
      // Declared before the folder, which is given a pointer to it, and so destroyed after it.
      FailingFileSystem file_system(*real);
      DiskFolder folder(s.out(), {.file_system = &file_system});
      if (*c.refused == '\0') {
        SampleCommit::run(folder);
        auto after = TempDir::tree_of(s.dir.path());
        // The tree gives a link as its target in angle brackets, so this finds the link itself
        // still in place, not merely a file of that name.
        EXPECT_NE(std::find(after.begin(), after.end(),
                            std::pair<std::string, std::string>{"out/.zelmar-999999-1.tmp", "<link ../elsewhere.txt>"}),
                  after.end());
        EXPECT_EQ(s.dir.read("elsewhere.txt"), "a file elsewhere\r\n");
        continue;
      }
      try {
        SampleCommit::run(folder);
        // This records the failure without leaving the test, so the trees are still compared
        // below.
        ADD_FAILURE() << "no error";
      } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path_utf8(s.out() / c.refused) + "：" + c.reason), std::string::npos) << message;
      }
      // Equality also rules out additions: a file made through a dangling link, or a scratch file
      // left in out, would fail here.
      EXPECT_EQ(TempDir::tree_of(s.dir.path()), before);
    }
  // Skipping only after the loop keeps the results of the cases that could run; a failure among
  // them still fails the test.
  if (!unmade.empty()) GTEST_SKIP() << "this system cannot make " << unmade.size() << " of the entries (wine makes no reparse point and no pipe in a folder), first: " << unmade.front();
}

// A journal's full text, and the reason the message should give in its brackets for calling it
// damaged.
struct PlantedJournal {
  const char* name;
  std::string text;
  std::string why;
};

TEST(BeneathTheFolder, AJournalNamingAnythingButFilesOfOursIsDamagedAndNothingChanges) {
  // A name is written as its length in bytes, a colon and the name. Each Chinese character here
  // takes three bytes in UTF-8, so 图框.wat is 3 + 3 + 4 = 10 and becomes "10:图框.wat".
  auto field = [](const std::string& s) { return std::to_string(s.size()) + ":" + s; };
  const std::string head = "zelmar commit journal 1\n";
  const std::string old = ".zelmar-1-1.old";
  const std::vector<PlantedJournal> cases = {
      {"a removal outside by ../", head + "N " + field("../elsewhere.txt") + "\nend\n",
       "其中的 “../elsewhere.txt” 不是本程序在这个文件夹中的文件"},
      {"a removal of an absolute path", head + "N " + field("/etc/passwd") + "\nend\n",
       "其中的 “/etc/passwd” 不是本程序在这个文件夹中的文件"},
      {"a removal in a sibling folder", head + "N " + field("../sibling/回次点.wat") + "\nend\n",
       "其中的 “../sibling/回次点.wat” 不是本程序在这个文件夹中的文件"},
      {"a removal of a user's file in the folder", head + "N " + field("论文.docx") + "\nend\n",
       "其中的 “论文.docx” 不是本程序在这个文件夹中的文件"},
      {"an old copy from outside", head + "R " + field("图框.wat") + " " + field("../elsewhere.txt") + "\nend\n",
       "其中的 “../elsewhere.txt” 不是本程序的备份文件"},
      {"an old copy that is no scratch file of ours",
       head + "R " + field("图框.wat") + " " + field("elsewhere.old") + "\nend\n",
       "其中的 “elsewhere.old” 不是本程序的备份文件"},
      {"a good entry before a bad one",
       head + "R " + field("图框.wat") + " " + field(old) + "\nN " + field("../elsewhere.txt") + "\nend\n",
       "其中的 “../elsewhere.txt” 不是本程序在这个文件夹中的文件"},
      {"a removal outside by ..\\", head + "N " + field("..\\elsewhere.txt") + "\nend\n",
       "其中的 “..\\elsewhere.txt” 不是本程序在这个文件夹中的文件"},
      {"a removal of a drive's path", head + "N " + field("C:\\elsewhere.txt") + "\nend\n",
       "其中的 “C:\\elsewhere.txt” 不是本程序在这个文件夹中的文件"},
      {"a removal of a stream of a file of ours", head + "N " + field("图框.wat:x") + "\nend\n",
       "其中的 “图框.wat:x” 不是本程序在这个文件夹中的文件"},
      {"a cut journal", head + "N " + field("回次点.wat"), "格式不对"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Surroundings s;
    s.dir.write("out/.zelmar-journal", c.text);
    // The old copy really exists, so the good entry that comes before a bad one could be carried
    // out. The unchanged tree then shows that no entry is acted on unless the whole journal holds.
    s.dir.write("out/" + old, "an old frame\r\n");
    const auto before = TempDir::tree_of(s.dir.path());
    DiskFolder folder(s.out());
    try {
      SampleCommit::run(folder);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // The whole message is compared, not a part of it: the folder, the reason in brackets and
      // the advice to the user.
      EXPECT_EQ(std::string(e.what()), "输出文件夹 " + path_utf8(s.out()) + " 中的提交记录 .zelmar-journal 已损坏（" +
                                           c.why + "），没有改动任何文件：请检查文件夹中的文件后删除它")
          << e.what();
    }
    EXPECT_EQ(TempDir::tree_of(s.dir.path()), before);
  }
}

// A journal of ours left by an interrupted commit is still acted on.
TEST(BeneathTheFolder, AJournalOfFilesOfOursPutsTheOldFilesBack) {
  Surroundings s;
  const std::string old = ".zelmar-1-1.old";
  s.dir.write("out/" + old, "the frame before\r\n");
  s.dir.write("out/分层点.wat", "half a commit\r\n");
  // R names a file and the old copy to put back over it, N a file that the commit had newly made
  // and that has to go. So 图框.wat gets "the frame before", 分层点.wat is removed, and 回次点.wat, which
  // is not named, keeps its bytes. The lengths are bytes again: 10, 15 and 13.
  s.dir.write("out/.zelmar-journal", "zelmar commit journal 1\nR 10:图框.wat 15:" + old + "\nN 13:分层点.wat\nend\n");
  // Recovery is called by itself, with no commit after it that would write new files over the
  // result.
  DiskFolder(s.out()).recover();
  EXPECT_EQ(TempDir::snapshot_of(s.out()), (TempDir::Snapshot{{"回次点.wat", "old runs\r\n"},
                                                              {"图框.wat", "the frame before\r\n"}}));
}

// Links are refused inside the output folder, but the folder's own path may be one: the user chose
// it.
TEST(BeneathTheFolder, AFolderThatIsALinkIsFollowedOnlyAsTheFolderTheUserNamed) {
  Surroundings s;
  std::error_code ec;
  fs::create_directory_symlink("out", s.dir / "shortcut", ec);
  if (ec) GTEST_SKIP() << "this system cannot make a symbolic link (wine makes no reparse point)";
  DiskFolder folder(s.dir / "shortcut");
  SampleCommit::run(folder);
  // Read by the real folder's path, so the new frame has to have landed there.
  EXPECT_EQ(s.dir.read("out/图框.wat"), "new frame\r\n");
  // The link has to remain a link, not be replaced by a folder of its name.
  EXPECT_TRUE(fs::is_symlink(s.dir / "shortcut"));
}

}  // namespace
}  // namespace zelmar
