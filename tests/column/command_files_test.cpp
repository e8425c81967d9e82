// A command's row names every file it writes: the command line's help, the check that threaded
// commands write no file in common and the desktop's list of the files written all go by it;
// the files table names the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "core/base/path_text.h"
#include "core/commands.h"
#include "core/workbook/read_workbook.h"
#include "support/memory_folder.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

using testing::data;
using testing::MemoryFolder;

// Each command alone, on a hole with every optional column, on one with both survey sheets and on
// one with the sheets of columns 14 and 28 to 32: it writes none but the files its row names,
// and between the holes every one of them.
TEST(CommandFiles, EachCommandWritesTheFilesItsRowNames) {
  const Workbook holes[] = {read_workbook(data("full-hole.xls")), read_workbook(data("survey-hole.xls")),
                            read_workbook(data("hole-sheet/hole-sheet.xls"))};
  for (const Command& c : commands()) {
    std::set<std::string> named, written;
    for (const ExchangeFile& f : c.files) named.emplace(f.name);
    for (const Workbook& workbook : holes) {
      CommandInputs inputs;
      inputs.workbook = &workbook;
      inputs.marker = "/nonexistent/excel.bz";
      inputs.skip_missing_columns = true;
      inputs.survey_from_workbook = true;
      const Command* list[] = {&c};
      MemoryFolder folder;
      run_commands(list, inputs, folder);
      for (const auto& [name, bytes] : folder.files) {
        EXPECT_TRUE(named.contains(name)) << c.id << " writes " << name << ", which its row does not name";
        written.insert(name);
      }
    }
    EXPECT_EQ(written, named) << c.id;
  }
}

// The files table names every file of ours, the command table which command writes it: each
// file of the table has one command, and a command writes no file the table lacks (which the
// preview would not draw, nor a run take for its own).
TEST(CommandFiles, EachFileOfTheTableIsWrittenByOneCommand) {
  for (const ExchangeFile& file : files::kTable) {
    int writers = 0;
    for (const Command& c : commands())
      for (const ExchangeFile& f : c.files) writers += f.name == file.name;
    EXPECT_EQ(writers, 1) << file.name;
  }
  for (const Command& c : commands())
    for (const ExchangeFile& f : c.files) {
      const ExchangeFile* listed = find_exchange_file(f.name);
      ASSERT_NE(listed, nullptr) << c.id << " writes " << f.name << ", which the files table lacks";
      EXPECT_TRUE(listed->layout == f.layout && listed->mode == f.mode && listed->count == f.count &&
                  listed->presence == f.presence)
          << f.name;
    }
}

// The readme beside the program lists each file of the table with the command that writes it
// and whether it is appended to, a file a line ("回次点.wat   回次点文件   追加") or a few of one
// command ("图框.wat、图框.wal   生成图框   每次重写").
TEST(CommandFiles, TheReadmeListsEachFileWithItsCommandAndHowItIsWritten) {
  std::ifstream in(utf8_path(data("../../docs/readme.txt")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  for (const Command& c : commands())
    for (const ExchangeFile& f : c.files) {
      const std::string name(f.name), mode = f.mode == OpenMode::Append ? "追加" : "每次重写";
      const bool listed = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        const auto at = line.find(name);
        if (at == std::string::npos || !line.starts_with("  ")) return false;
        const std::string after = line.substr(at + name.size());
        return (after.starts_with(" ") || after.starts_with("、")) && after.find(std::string(c.caption)) != std::string::npos &&
               line.ends_with(mode);
      });
      EXPECT_TRUE(listed) << name << " " << c.caption << " " << mode;
    }
}

}  // namespace
}  // namespace zelmar
