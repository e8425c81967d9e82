// A command's row names every file it writes: the command line's help, the check that threaded
// commands write no file in common and the desktop's list of the files written all go by it.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

}  // namespace
}  // namespace zelmar
