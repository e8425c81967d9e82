#include "core/batch/batch_run.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <system_error>

#include "core/base/path_name.h"
#include "core/base/path_text.h"
#include "core/base/worker_threads.h"
#include "core/batch/hole_job.h"
#include "core/base/error.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

/// The holes of a folder name that only differs in case or in how its characters are composed
/// ("ZK1", "zk1"): one folder on Windows and macOS. Each is refused, naming the others.
void refuse_twins(const std::vector<std::size_t>& holes, std::string_view field, BatchReport& report,
                  std::vector<bool>& runs) {
  std::vector<std::string> names;  // each name once: two workbooks of one name are told apart below
  for (const std::size_t i : holes)
    if (std::find(names.begin(), names.end(), report.holes[i].name) == names.end()) names.push_back(report.holes[i].name);
  if (names.size() < 2) return;
  for (const std::size_t i : holes) {
    HoleResult& hole = report.holes[i];
    if (!runs[i]) continue;  // refused already as the second workbook of its name
    std::string others;
    bool composed = true;
    for (const std::string& other : names) {
      if (other == hole.name) continue;
      others += (others.empty() ? "" : "、") + shown_name(other);
      composed = composed && same_composed(other, hole.name);
    }
    hole.status = HoleStatus::Failed;
    hole.message = "钻孔 " + shown_name(hole.name) + " 与 " + others + " 的文件夹名（" + std::string(field) + "）只差" +
                   (composed ? "字符的组合写法（Unicode 的 NFC 与 NFD）" : "大小写") +
                   "：在 Windows 和 macOS 上是同一个文件夹，这些钻孔都未生成，请改名后再生成";
    runs[i] = false;
  }
}

/// Every hole's folder, DIR/<name>, before any hole runs: a name that is no plain folder name
/// is refused; of two workbooks of one name the later is refused; holes whose names one folder
/// would take on a disk that ignores case are all refused.
void plan_folders(const BatchJob& job, BatchReport& report, std::vector<bool>& runs) {
  const std::string_view field = job.names.empty() ? "工作簿文件名" : "工程号";
  std::map<std::string, fs::path> names;
  std::map<std::string, std::vector<std::size_t>> keys;  // by folder_name_key, in the holes' order
  for (std::size_t i = 0; i < job.workbooks.size(); ++i) {
    HoleResult& hole = report.holes[i];
    hole.workbook = job.workbooks[i];
    hole.name = job.names.empty() ? path_utf8(hole.workbook.stem()) : job.names[i];
    try {
      // the folder holds the hole's pictures too, named after it
      hole.folder = named_folder(job.out, hole.name, {hole.name, field}, utf8_path(hole.name).native().size() + 4);
    } catch (const Error& e) {
      hole.status = HoleStatus::Failed;
      hole.message = e.what();
      runs[i] = false;
      continue;
    }
    auto [it, fresh] = names.emplace(hole.name, hole.workbook);
    if (!fresh) {
      hole.status = HoleStatus::Failed;
      hole.message = "与 " + path_utf8(it->second) + " 同名，输出文件夹 " + path_utf8(hole.folder) + " 已归它使用";
      runs[i] = false;
    }
    keys[folder_name_key(hole.name)].push_back(i);
  }
  for (const auto& [key, holes] : keys)
    if (holes.size() > 1) refuse_twins(holes, field, report, runs);
}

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
    if (ec) throw Error("无法读取文件夹 " + path_utf8(path) + "：" + ec.message(), ErrorPlace::of_file(path_utf8(path)));
    std::sort(found.begin(), found.end());
    workbooks.insert(workbooks.end(), found.begin(), found.end());
  }
  return workbooks;
}

int BatchReport::count(HoleStatus status) const {
  return static_cast<int>(std::count_if(holes.begin(), holes.end(), [&](const HoleResult& h) { return h.status == status; }));
}

int BatchReport::written_with_errors() const {
  return static_cast<int>(std::count_if(holes.begin(), holes.end(), [](const HoleResult& h) {
    return (h.status == HoleStatus::Made || h.status == HoleStatus::Blocked) && h.errors > 0;
  }));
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
    throw Error("无法使用输出文件夹 " + path_utf8(job.out) + "：" + (fs::exists(job.out) ? "这不是一个文件夹" : "无法创建"),
                ErrorPlace::of_file(path_utf8(job.out)));

  BatchReport report;
  const int total = static_cast<int>(job.workbooks.size());
  report.holes.resize(job.workbooks.size());
  std::vector<bool> runs(job.workbooks.size(), true);
  plan_folders(job, report, runs);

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
    HoleResult hole = make_hole(job, i, report.holes[i].name, report.holes[i].folder);
    std::lock_guard lock(mutex);
    report.holes[i] = std::move(hole);
    tell(report.holes[i]);
  });
  for (HoleResult& hole : report.holes)
    if (hole.status == HoleStatus::NotRun && hole.message.empty()) hole.message = "批量生成已取消，未生成";
  return report;
}

}  // namespace zelmar
