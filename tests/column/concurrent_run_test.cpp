#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/worker_threads.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "support/memory_folder.h"
#include "support/temp_dir.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;
using testing::TempDir;
using testing::WorkbookDraft;

/// What a run gave: its report's lines and the files, or its failure.
struct Outcome {
  std::vector<std::string> lines;
  std::vector<std::string> appended;
  std::map<std::string, std::string> files;
  std::optional<std::string> failure;
  bool operator==(const Outcome&) const = default;
};

Outcome run(const Workbook& workbook, bool skip_missing_columns, bool one_thread, MemoryFolder folder) {
  CommandInputs inputs;
  inputs.workbook = &workbook;
  inputs.marker = "/nonexistent/excel.bz";
  inputs.skip_missing_columns = skip_missing_columns;
  inputs.one_thread = one_thread;
  std::vector<const Command*> list;
  for (const Command& c : commands()) list.push_back(&c);
  Outcome outcome;
  try {
    const RunReport report = run_commands(list, inputs, folder);
    for (const auto& line : report.lines) outcome.lines.push_back(line.text);
    for (const auto& file : report.appended) outcome.appended.push_back(file.name + " " + std::to_string(file.blocks));
  } catch (const Error& e) {
    outcome.failure = e.what();
  }
  outcome.files = folder.files;
  return outcome;
}

/// Whether this machine renders commands side by side at all: it has more than one core.
const bool side_by_side = thread_count(2) > 1;

/// Three sheets of `rows` rows each, every figure a number.
WorkbookDraft hole(int rows) {
  WorkbookDraft wb("bb.xls");
  for (int r = 2; r <= rows + 1; ++r) {
    const double from = (r - 2) * 1.25, to = from + 1.25;
    wb.set_row(1, r, {CellValue::number(r - 1), CellValue::number(from), CellValue::number(to), CellValue::number(1.25),
                      CellValue::number(1.1), CellValue::number(88)});
    wb.set_row(2, r, {CellValue::text("Q4"), CellValue::number(to), CellValue::number(1.25), CellValue::number(1.2),
                      CellValue::number(96)});
    wb.set_row(3, r, {CellValue(), CellValue::text("H" + std::to_string(r - 1)), CellValue::number(from),
                      CellValue::number(to), CellValue::number(1.25), CellValue::number(1), CellValue::number(80)});
  }
  return wb;
}

// The commands render at once, each on a thread, yet the run says, writes and fails as a run of
// one command after another: the first failing command in list order gives the message, also
// when a command after it fails before it renders (a missing column), and nothing is written.
TEST(ConcurrentRun, SaysWritesAndFailsAsARunOfOneCommandAfterAnother) {
  const CellValue bad = CellValue::error("#DIV/0!");
  const struct {
    const char* what;
    std::vector<std::tuple<int, int, int>> bad_cells;  // sheet, row, column
    bool skip_missing_columns;
    std::optional<std::string> failure;  // after "钻孔工作簿 bb.xls"
  } cases[] = {
      {"a whole hole", {}, true, std::nullopt},
      {"the samples fail", {{3, 40, 7}}, true, "，第3个工作表（样品），第40行，G列（采取率）：公式结果为错误值 #DIV/0!"},
      {"the runs fail before the samples", {{3, 2, 7}, {1, 300, 6}}, true,
       "，第1个工作表（回次），第300行，F列（采取率）：公式结果为错误值 #DIV/0!"},
      {"a missing column after them", {}, false,
       "：第2个工作表（分层）没有岩性列：请在第1行 E列右侧加一列，标题为“岩性”、“岩性名称”或“岩石名称”"},
      {"the samples fail before a missing column", {{3, 40, 7}}, false,
       "，第3个工作表（样品），第40行，G列（采取率）：公式结果为错误值 #DIV/0!"},
  };
  for (const auto& c : cases) {
    WorkbookDraft draft = hole(400);
    for (const auto& [sheet, row, column] : c.bad_cells) draft.set(sheet, row, column, bad);
    const Workbook workbook = draft.build();
    MemoryFolder folder;
    folder.files["回次点.wat"] = "WMAP9022\r\n10000\r\n";  // an appended file that holds a block
    const std::size_t before = threads_started();
    const Outcome one = run(workbook, c.skip_missing_columns, true, folder);
    EXPECT_EQ(threads_started(), before) << c.what << ": one thread was asked for";
    const Outcome many = run(workbook, c.skip_missing_columns, false, folder);
    if (side_by_side) EXPECT_GT(threads_started(), before) << c.what << ": the commands rendered one after another";
    EXPECT_EQ(many, one) << c.what;
    EXPECT_EQ(many.failure, c.failure ? std::optional("钻孔工作簿 bb.xls" + *c.failure) : std::nullopt) << c.what;
    if (c.failure) EXPECT_EQ(many.files, folder.files) << c.what;
    else EXPECT_EQ(many.files.size(), 13u) << c.what;  // the twelve and the leaders (none)
  }
}

// On disk: the same bytes, and a failed run leaves neither a temporary file nor the lock.
TEST(ConcurrentRun, OnDiskWritesTheSameBytesOrNothing) {
  const Workbook whole = hole(300).build();
  WorkbookDraft draft = hole(300);
  draft.set(3, 250, 7, CellValue::error("#N/A"));
  const Workbook broken = draft.build();
  TempDir::Snapshot written[2];
  for (bool one_thread : {true, false}) {
    const std::size_t started = threads_started();
    TempDir dir;
    dir.write("回次点.wat", "WMAP9022\r\n10000\r\n");
    const auto before = TempDir::snapshot_of(dir.path());
    CommandInputs inputs;
    inputs.marker = "/nonexistent/excel.bz";
    inputs.skip_missing_columns = true;
    inputs.one_thread = one_thread;
    std::vector<const Command*> list;
    for (const Command& c : commands()) list.push_back(&c);
    DiskFolder folder(dir.path());
    inputs.workbook = &broken;
    EXPECT_THROW(run_commands(list, inputs, folder), Error);
    EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
    inputs.workbook = &whole;
    run_commands(list, inputs, folder);
    written[one_thread] = TempDir::snapshot_of(dir.path());
    if (one_thread)
      EXPECT_EQ(threads_started(), started);
    else if (side_by_side)
      EXPECT_GT(threads_started(), started) << "the commands rendered one after another";
  }
  EXPECT_EQ(written[0], written[1]);
  EXPECT_EQ(written[0].size(), 13u);
}

}  // namespace
}  // namespace zelmar
