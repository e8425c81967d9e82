#include "core/batch/batch_run.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <system_error>

#include "core/base/path_text.h"
#include "core/base/worker_threads.h"
#include "core/batch/hole_job.h"
#include "core/error.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

}  // namespace

std::vector<fs::path> batch_workbooks(std::span<const fs::path> paths) {
  std::vector<fs::path> workbooks;
  for (const fs::path& path : paths) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
      workbooks.push_back(path);
      continue;
    }
    std::vector<fs::path> found;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      // a FIFO or a device of a workbook's name is kept, so that its hole is refused and said
      if (has_workbook_suffix(it->path()) && !it->is_directory(ec)) found.push_back(it->path());
    if (ec) throw Error("无法读取文件夹 " + path_utf8(path) + "：" + ec.message());
    std::sort(found.begin(), found.end());
    workbooks.insert(workbooks.end(), found.begin(), found.end());
  }
  return workbooks;
}

int BatchReport::count(HoleStatus status) const {
  return static_cast<int>(std::count_if(holes.begin(), holes.end(), [&](const HoleResult& h) { return h.status == status; }));
}

std::string_view status_name(HoleStatus status) {
  switch (status) {
    case HoleStatus::Made: return "已生成";
    case HoleStatus::Blocked: return "部分生成";
    case HoleStatus::Failed: return "失败";
    case HoleStatus::CheckErrors: return "数据有错误";
    case HoleStatus::NotRun: return "已取消";
  }
  return {};
}

BatchReport run_batch(const BatchJob& job, const BatchObserver& observer) {
  std::error_code ec;
  fs::create_directories(job.out, ec);
  if (!fs::is_directory(job.out, ec))
    throw Error("无法使用输出文件夹 " + path_utf8(job.out) + "：" + (fs::exists(job.out) ? "这不是一个文件夹" : "无法创建"));

  BatchReport report;
  const int total = static_cast<int>(job.workbooks.size());
  report.holes.resize(job.workbooks.size());
  // two workbooks with one name would share a folder: the later ones fail before anything runs
  std::map<std::string, fs::path> names;
  std::vector<bool> runs(job.workbooks.size(), true);
  for (std::size_t i = 0; i < job.workbooks.size(); ++i) {
    HoleResult& hole = report.holes[i];
    hole.workbook = job.workbooks[i];
    hole.name = job.names.empty() ? path_utf8(hole.workbook.stem()) : job.names[i];
    hole.folder = job.out / utf8_path(hole.name);
    auto [it, fresh] = names.emplace(hole.name, hole.workbook);
    if (!fresh) {
      hole.status = HoleStatus::Failed;
      hole.message = "与 " + path_utf8(it->second) + " 同名，输出文件夹 " + path_utf8(hole.folder) + " 已归它使用";
      runs[i] = false;
    }
  }

  std::mutex mutex;
  int done = 0;
  auto tell = [&](const HoleResult& hole) {
    ++done;
    if (observer.finished) observer.finished(hole, done, total);
  };
  {
    std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < runs.size(); ++i)
      if (!runs[i]) tell(report.holes[i]);
  }
  const std::size_t asked = job.jobs > 0 ? static_cast<std::size_t>(job.jobs) : 0;
  run_tasks(runs.size(), thread_count(runs.size(), asked), [&](std::size_t i) {
    if (!runs[i] || (observer.cancel && observer.cancel->load())) return;
    HoleResult hole = make_hole(job, i, report.holes[i].name);
    std::lock_guard lock(mutex);
    report.holes[i] = std::move(hole);
    tell(report.holes[i]);
  });
  for (HoleResult& hole : report.holes)
    if (hole.status == HoleStatus::NotRun && hole.message.empty()) hole.message = "批量生成已取消，未生成";
  return report;
}

}  // namespace zelmar
