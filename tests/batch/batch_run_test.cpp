#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "core/batch/batch_run.h"
#include "core/base/path_text.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/workbook/read_workbook.h"
#include "support/test_data.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {
namespace fs = std::filesystem;

BatchJob sample_job(const TempDir& dir, int holes) {
  BatchJob job;
  fs::create_directories(dir.path() / "in");
  for (int n = 1; n <= holes; ++n) {
    const fs::path path = dir.path() / "in" / ("ZK" + std::to_string(n) + ".xls");
    fs::copy_file(data("header-only.xls"), path);
    job.workbooks.push_back(path);
  }
  job.out = dir.path() / "out";
  job.jobs = 1;
  job.inputs.marker = "/nonexistent/excel.bz";
  return job;
}

TEST(RunBatch, CancelLeavesTheFinishedHolesCompleteAndStartsNoOther) {
  TempDir dir;
  BatchJob job = sample_job(dir, 6);
  job.jobs = 2;
  std::atomic<bool> cancel = false;
  BatchObserver observer;
  observer.cancel = &cancel;
  observer.finished = [&](const HoleResult&, int done, int) {
    if (done == 2) cancel = true;
  };
  const BatchReport report = run_batch(job, observer);
  const int made = report.count(HoleStatus::Made);
  EXPECT_GE(made, 2);
  EXPECT_LE(made, 3);  // the hole the other thread had begun is finished too
  EXPECT_EQ(made + report.count(HoleStatus::NotRun), 6);
  for (const HoleResult& hole : report.holes) {
    if (hole.status == HoleStatus::Made)
      EXPECT_EQ(files_in(hole.folder).size(), 13u) << hole.name;  // the twelve and the leaders
    else
      EXPECT_FALSE(fs::exists(hole.folder)) << hole.name;
  }
}

TEST(RunBatch, PicturesAreCommittedWithTheExchangeFilesOrNothingIs) {
  TempDir dir;
  BatchJob job = sample_job(dir, 2);
  job.pictures = [](const OutputFolder& files, const std::string& hole) -> std::vector<PendingFile> {
    if (hole == "ZK2") throw Error("画图失败");
    EXPECT_TRUE(files.read("图框.wat").has_value());  // the files as they are about to be committed
    return {{hole + ".png", "PNG"}};
  };
  const BatchReport report = run_batch(job);
  ASSERT_EQ(report.holes[0].status, HoleStatus::Made) << report.holes[0].message;
  EXPECT_EQ(files_in(report.holes[0].folder).size(), 14u);  // the twelve, the leaders and the picture
  EXPECT_EQ(report.holes[1].status, HoleStatus::Failed);
  EXPECT_EQ(report.holes[1].message, "画图失败");
  EXPECT_FALSE(fs::exists(report.holes[1].folder));
}

TEST(RunBatch, APictureNamedAfterItsHoleIsOneFileNameOrTheHoleFailsWritingNothing) {
  TempDir dir;
  BatchJob job = sample_job(dir, 1);
  job.names = {std::string(253, 'k')};  // a folder's name, but no picture's with ".png"
  job.load = [](std::size_t) { return read_workbook(utf8_path(data("header-only.xls"))); };
  job.pictures = [](const OutputFolder&, const std::string& hole) -> std::vector<PendingFile> { return {{hole + ".png", "PNG"}}; };
  const BatchReport report = run_batch(job);
  EXPECT_EQ(report.holes[0].status, HoleStatus::Failed);
  EXPECT_EQ(report.holes[0].message, "钻孔 " + job.names[0] + " 的图片文件名不能用作文件名：长 257 字节，超过文件名的上限 255 字节（UTF-8）");
  EXPECT_FALSE(fs::exists(report.holes[0].folder));
}

TEST(RunBatch, AnOutputFolderThatIsAFileStopsTheBatchBeforeAnyHole) {
  TempDir dir;
  BatchJob job = sample_job(dir, 1);
  fs::create_directories(dir.path() / "in");
  std::ofstream(job.out) << "x";
  try {
    run_batch(job);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), "无法使用输出文件夹 " + path_utf8(job.out) + "：这不是一个文件夹");
  }
}

/// A folder's workbooks are the files of a workbook's suffix in any case, WPS's .et and .ett
/// among them, which the file choosers offer too.
TEST(BatchWorkbooks, AFolderGivesItsFilesOfAWorkbooksSuffix) {
  TempDir dir;
  for (const char* name : {"a.xls", "b.ET", "c.ett", "d.xlsx", "e.ods", "f.txt", "g.xlsb", "h.et.bak"})
    std::ofstream(dir.path() / name) << "x";
  fs::create_directories(dir.path() / "i.xls");  // a folder is no workbook
  const fs::path folder = dir.path();
  std::vector<std::string> names;
  for (const fs::path& p : batch_workbooks(std::span(&folder, 1))) names.push_back(path_utf8(p.filename()));
  EXPECT_EQ(names, (std::vector<std::string>{"a.xls", "b.ET", "c.ett", "d.xlsx", "e.ods"}));
  EXPECT_EQ(workbook_file_filter(), "钻孔工作簿 (*.xls *.et *.ett *.xlsx *.ods);;所有文件 (*)");
}

}  // namespace
}  // namespace zelmar::testing
