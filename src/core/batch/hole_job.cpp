#include "core/batch/hole_job.h"

#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "core/batch/picture_folder.h"
#include "core/check/finding.h"
#include "core/check/workbook_check.h"
#include "core/commands.h"
#include "core/error.h"
#include "core/exchange/disk_folder.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

int data_rows(const Workbook& workbook, int sheet) {
  return sheet <= workbook.sheet_count() ? workbook.sheet(sheet).last_row() - 1 : -1;
}

void draw(const BatchJob& job, const Workbook& workbook, HoleResult& result) {
  CommandInputs inputs = job.inputs(workbook);
  inputs.workbook = &workbook;
  inputs.skip_missing_columns = true;  // as `all`: a hole without the optional columns is still made
  inputs.one_thread = true;            // the batch makes its holes on threads of their own
  result.depth = inputs.frame.depth;
  std::vector<const Command*> list;
  for (const Command& c : commands()) list.push_back(&c);
  DiskFolder disk(result.folder);
  RunReport report;
  if (job.pictures) {
    PictureFolder folder(disk, [&](const OutputFolder& files) { return job.pictures(files, result.name); });
    report = run_commands(list, inputs, folder);
  } else {
    report = run_commands(list, inputs, disk);
  }
  result.status = HoleStatus::Made;
  std::string skipped;
  for (const auto& line : report.lines) {
    if (line.skipped) skipped += (skipped.empty() ? "" : "、") + std::string(line.command->caption);
    if (!line.blocked) continue;
    result.status = HoleStatus::Blocked;
    result.message += (result.message.empty() ? "" : "；") + line.text;
  }
  if (!skipped.empty())
    result.message += (result.message.empty() ? "" : "；") + skipped + "未生成：工作簿没有所需的列";
}

}  // namespace

HoleResult make_hole(const BatchJob& job, std::size_t index, const std::string& name) {
  const fs::path& path = job.workbooks[index];
  HoleResult result{.name = name, .workbook = path, .folder = job.out / utf8_path(name)};
  bool created = false;
  try {
    const Workbook workbook = job.load ? job.load(index) : load_workbook(path);
    result.runs = data_rows(workbook, 1);
    result.layers = data_rows(workbook, 2);
    result.samples = data_rows(workbook, 3);
    std::optional<std::vector<Finding>> findings;
    try {
      findings = check_workbook(workbook);
      const FindingCounts counts = count_findings(*findings);
      result.errors = counts.errors;
      result.warnings = counts.warnings;
    } catch (const Error&) {
      // a sheet is missing: the commands say so below
    }
    if (job.check && findings && has_errors(*findings)) {
      result.status = HoleStatus::CheckErrors;
      result.message = "钻孔数据有错误，未生成任何文件";
      return result;
    }
    std::error_code ec;
    created = fs::create_directories(result.folder, ec);
    if (!fs::is_directory(result.folder, ec))
      throw Error("无法使用输出文件夹 " + path_utf8(result.folder) + "：无法创建");
    draw(job, workbook, result);
  } catch (const Error& e) {
    result.status = HoleStatus::Failed;
    result.message = e.what();
  } catch (const std::bad_alloc&) {
    result.status = HoleStatus::Failed;
    result.message = "内存不足，未生成任何文件";
  } catch (const std::exception& e) {
    result.status = HoleStatus::Failed;
    result.message = std::string("内部错误：") + e.what();
  }
  if (result.status == HoleStatus::Failed && created) {
    std::error_code ec;
    fs::remove(result.folder, ec);  // only when nothing was left in it
  }
  return result;
}

}  // namespace zelmar
