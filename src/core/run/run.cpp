#include "core/run/run.h"
#include "core/run/workbook_summary.h"

#include <algorithm>
#include <memory>
#include <new>
#include <system_error>

#include "core/appended_files.h"
#include "core/base/gbk.h"
#include "core/base/path_name.h"
#include "core/base/path_text.h"
#include "core/check/workbook_check.h"
#include "core/database/drillhole_database.h"
#include "core/exchange/output_folder.h"
#include "core/hole/hole_sheet.h"
#include "core/input_fields.h"
#include "core/platform/file_error.h"
#include "core/run/picture_folder.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace fs = std::filesystem;

const char* const kCheckFailedMessage = "钻孔数据有错误，未生成任何文件";

namespace {

/// A folder whose commit is held back: the run adds the manifest and the files it removes to
/// the commands' files and commits them all at once.
class DeferredCommit : public OutputFolder {
 public:
  explicit DeferredCommit(OutputFolder& target) : target_(target) {}
  std::optional<std::string> read(const std::string& name) const override { return target_.read(name); }
  std::shared_ptr<StagedFile> stage(const std::string& name, bool append) const override {
    return target_.stage(name, append);
  }
  std::shared_ptr<const void> hold() const override { return target_.hold(); }
  void commit(const std::vector<PendingFile>& files) override { files_ = files; }
  std::vector<PendingFile>& files() { return files_; }

 private:
  OutputFolder& target_;
  std::vector<PendingFile> files_;
};

/// The output folder, created when the run may create it; throws Error saying why it cannot
/// be used.
fs::path usable_folder(const Run& run) {
  std::error_code ec;
  fs::path out = run.out;
  if (out.empty()) {
    out = fs::current_path(ec);
    if (ec) throw Error("无法使用当前文件夹作为输出文件夹：它已不存在或无法访问");
  }
  if (run.create_out && !fs::is_directory(out, ec)) {
    fs::create_directories(out, ec);
    if (ec && !fs::is_directory(out))
      throw Error("无法使用输出文件夹 " + path_utf8(out) + "：无法创建，" +
                  platform::describe(ec, platform::Access::Write, out));
  }
  if (!fs::is_directory(out, ec))
    throw Error("无法使用输出文件夹 " + path_utf8(out) + "：" +
                (fs::exists(out, ec) ? "这不是一个文件夹" : "它不存在"));
  if (const auto fault = path_room_fault(out, kLongestScratchName))
    throw Error("无法使用输出文件夹 " + path_utf8(out) + "：" + *fault);
  return out;
}

/// The hole a run's messages name: the database's hole, or the workbook's name.
std::string hole_name(const Run& run) {
  return run.database_hole ? *run.database_hole : path_utf8(run.workbook.stem());
}

/// The extra files of a run (a batch's pictures, named after the hole), each name checked as a
/// file's name before anything is committed (the batch checked the folder's path with them).
std::vector<PendingFile> checked_extra_files(const Run& run, const OutputFolder& after_commit) {
  std::vector<PendingFile> files = run.extra_files(after_commit);
  for (const PendingFile& f : files) path_component(f.name, {hole_name(run), "图片文件名"}, NameUse::File);
  return files;
}

/// Whether a command of the list is held back by the marker.
bool blocked(const Command& c, const Run& run) { return (c.needs & kNeedsMarker) && marker_present(run.marker); }

/// The workbook the run reads: when a command that the marker does not hold back draws it,
/// when it is to be checked, or when it exists (its hole sheet fills the dialogs' fields).
bool reads_workbook(const std::vector<const Command*>& list, const Run& run) {
  if (run.check_first || run.check_counts || run.database_hole) return true;
  for (const Command* c : list)
    if ((c->needs & kNeedsWorkbook) && !blocked(*c, run)) return true;
  std::error_code ec;
  return fs::exists(run.workbook, ec);
}

/// Says which typed texts the files cannot hold as they are (the files are written all the same).
void text_notices(const CommandInputs& inputs, unsigned needs, std::vector<std::string>& notices) {
  CommandInputs in = inputs;
  for (const InputField& field : input_fields()) {
    if (!(field.needs & needs)) continue;
    const std::string& text = field.member(in);
    if (has_control_characters(text)) notices.push_back(field_title(field) + "含有控制字符（如换行），写入时改为空格");
    if (!gbk_can_hold(text)) notices.push_back(field_title(field) + "含有 GBK 无法表示的字符，写入时改为“?”");
  }
}

const Command* writer_of(std::string_view file) {
  for (const Command& c : commands())
    for (const ExchangeFile& f : c.files)
      if (f.name == file) return &c;
  return nullptr;
}

/// "本工作簿没有岩性列" for a command skipped for want of its columns.
std::string lacking(const Command& c) {
  return c.lacks.empty() ? std::string("本工作簿没有所需的列") : "本工作簿没有" + std::string(c.lacks);
}

/// What the folder's manifest records as the workbook of the run's hole: the workbook's path,
/// or for a hole of a drillhole database its name, the database's path with the hole's id.
std::string hole_of(const Run& run, const Workbook& workbook) {
  return run.database_hole ? workbook.name() : path_utf8(run.workbook);
}

/// How the run treats what the folder holds.
enum class FolderMode {
  Append,   // appended files get one more block
  Replace,  // appended files start afresh
  Afresh,   // and our files this run does not write are removed
};

/// What the folder holds that the run would change beyond its own files: asked, or refused.
/// Nothing when the user cancelled.
std::optional<FolderMode> settle_folder(const Run& run, const std::vector<const Command*>& list,
                                        const CommandInputs& in, const FolderManifest& manifest,
                                        const OutputFolder& folder, const fs::path& out, const Workbook* workbook) {
  // another hole or another scale: the folder is started afresh, or the run does not go ahead
  auto mismatch = [&](FolderQuestion q, const std::string& refusal) -> std::optional<FolderMode> {
    if (run.replace_appended || run.afresh) return FolderMode::Afresh;
    if (!run.ask) throw Error(refusal);
    q.folder = path_utf8(out);
    if (run.ask(q) != FolderAnswer::Replace) return std::nullopt;
    return FolderMode::Afresh;
  };
  const std::string shown = path_utf8(out);
  const std::string hole = workbook ? hole_of(run, *workbook) : std::string();
  if (workbook && !manifest.workbook.empty() && !same_hole(manifest.workbook, hole))
    return mismatch({.kind = FolderQuestion::Kind::OtherHole, .was = manifest.workbook, .now = hole},
                    "输出文件夹 " + shown + " 中是钻孔工作簿 " + manifest.workbook + " 的柱状图，不是 " + hole +
                        " 的：请用 --out 另选文件夹，或加 --replace-appended 把该文件夹改为本孔的柱状图");
  const std::string scale(in.scale.label);
  if (!manifest.scale.empty() && manifest.scale != scale)
    return mismatch({.kind = FolderQuestion::Kind::OtherScale, .was = manifest.scale, .now = scale},
                    "输出文件夹 " + shown + " 中的文件按深度比例尺 " + manifest.scale + " 绘制，本次为 " + scale +
                        "：请用 --out 另选文件夹，或加 --replace-appended 按 " + scale + " 重新生成该文件夹");
  if (run.afresh) return FolderMode::Afresh;
  if (run.replace_appended) return FolderMode::Replace;
  if (!run.ask) return FolderMode::Append;
  FolderQuestion q{.kind = FolderQuestion::Kind::Appending, .folder = shown};
  for (const Command* c : list) {
    if (blocked(*c, run)) continue;
    for (const ExchangeFile& f : c->files)
      if (f.mode == OpenMode::Append)
        if (const auto old = folder.read(std::string(f.name)))
          if (const int blocks = exchange_block_count(*old, f.layout); blocks > 0)
            q.appended.push_back({std::string(f.name), blocks});
  }
  if (q.appended.empty()) return FolderMode::Append;
  switch (run.ask(q)) {
    case FolderAnswer::Replace: return FolderMode::Replace;
    case FolderAnswer::Append: return FolderMode::Append;
    case FolderAnswer::Cancel: break;
  }
  return std::nullopt;
}

/// The run on a folder that is usable and held.
void run_in(const Run& run, const std::vector<const Command*>& list, CommandInputs in, const Workbook* workbook,
            const fs::path& out, OutputFolder& disk, RunResult& result) {
  FolderManifest manifest = read_manifest(disk);
  const auto mode = settle_folder(run, list, in, manifest, disk, out, workbook);
  if (!mode) {
    result.cancelled = true;
    return;
  }
  const bool afresh = *mode == FolderMode::Afresh;
  in.replace_appended = *mode != FolderMode::Append;
  DeferredCommit deferred(disk);
  const RunReport report = run_commands(list, in, deferred);
  std::vector<PendingFile> files = std::move(deferred.files());

  // the steps, the files written, and what the folder holds afterwards
  std::vector<std::string> blocked_files;  // what the marker held back stays as it was
  for (const auto& line : report.lines) {
    const StepOutcome outcome = line.blocked   ? StepOutcome::Blocked
                                : line.skipped ? StepOutcome::Skipped
                                               : StepOutcome::Written;
    result.steps.push_back({line.command, outcome, line.text});
    if (outcome == StepOutcome::Blocked)
      for (const ExchangeFile& f : line.command->files) blocked_files.emplace_back(f.name);
  }
  for (const PendingFile& f : files) {
    const Command* writer = writer_of(f.name);
    if (!writer) continue;
    result.written.push_back(f.name);
    const auto appended = std::find_if(report.appended.begin(), report.appended.end(),
                                       [&](const RunReport::Appended& a) { return a.name == f.name; });
    manifest.set({f.name, std::string(writer->id), appended != report.appended.end() ? appended->blocks + 1 : 1,
                  std::string(in.scale.label)});
  }
  result.appended = report.appended;
  // Our files that would mix with this run's chart go: under `all`, every one it does not
  // write (but what the marker held back); when the folder starts afresh, every one.
  auto has = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  if (run.all || afresh)
    for (const Command& c : commands())
      for (const ExchangeFile& f : c.files) {
        const std::string name(f.name);
        if (has(result.written, name) || (!afresh && has(blocked_files, name)) || !disk.read(name)) continue;
        const auto step = std::find_if(result.steps.begin(), result.steps.end(),
                                       [&](const RunResult::Step& s) { return s.command == &c; });
        const std::string why = afresh && !run.all ? "不属于本次生成的柱状图"
                                : step != result.steps.end() && step->outcome == StepOutcome::Skipped
                                    ? lacking(c)
                                    : "本次没有它的内容";
        files.push_back({.name = name, .remove = true});
        manifest.erase(name);
        result.removed.push_back({name, why});
      }
  if (workbook) manifest.workbook = hole_of(run, *workbook);
  manifest.scale = std::string(in.scale.label);
  files.push_back({.name = std::string(kManifestFileName), .bytes = encode_manifest(manifest)});
  if (run.extra_files) {
    PictureFolder pictures(disk, [&](const OutputFolder& files) { return checked_extra_files(run, files); });
    pictures.commit(files);
  } else {
    disk.commit(files);
  }
}

}  // namespace

bool RunResult::any_blocked() const {
  return std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.outcome == StepOutcome::Blocked; });
}

std::string removed_notice(const RunResult::Removed& file) { return "已删除上次留下的 " + file.name + "：" + file.why; }

std::string appended_notice(const RunReport::Appended& file, std::string_view remedy) {
  return file.name + " 原有 " + std::to_string(file.blocks) + " 块，追加后共 " + std::to_string(file.blocks + 1) +
         " 块；导入后图中会重叠，" + std::string(remedy);
}

RunResult carry_out(const Run& run) {
  RunResult result;
  try {
    std::vector<const Command*> list = run.commands;
    if (run.all) {
      list.clear();
      for (const Command& c : commands()) list.push_back(&c);
    }
    const fs::path out = usable_folder(run);
    std::optional<Workbook> own;
    const Workbook* workbook = run.read;
    if (!workbook && reads_workbook(list, run))
      workbook = &own.emplace(load_hole(run.workbook, run.database_hole));
    if (workbook) {
      result.workbook_name = workbook->name();
      result.runs = data_rows(*workbook, 1);
      result.layers = data_rows(*workbook, 2);
      result.samples = data_rows(*workbook, 3);
    }
    if (run.check_first || (run.check_counts && workbook)) {
      try {
        result.findings = check_workbook(*workbook, run.patterns);
        result.checked = true;
      } catch (const Error&) {
        if (run.check_first) throw;  // a sheet is missing: else the commands say so
      }
      if (run.check_first && has_errors(result.findings)) {
        result.check_failed = true;
        return result;
      }
    }
    CommandInputs in = run.inputs ? run.inputs(workbook) : CommandInputs{};
    in.workbook_path = run.workbook;
    in.workbook = workbook;
    if (workbook)
      if (const auto depth = workbook_depth(*workbook)) in.hole_depth = depth->depth;
    in.marker = run.marker;
    in.patterns = run.patterns;
    in.replace_appended = run.replace_appended;
    in.one_thread = in.one_thread || run.one_thread;
    if (run.all) {
      in.skip_missing_columns = true;
      in.survey_from_workbook = true;
      in.analyses_from_workbook = !run.grade_headings_given;
    }
    result.depth = in.frame.depth;
    unsigned needs = 0;
    for (const Command* c : list) needs |= c->needs;
    text_notices(in, needs, result.notices);
    DiskFolder disk(out, {.notice = run.notice});
    const auto held = disk.hold();  // the counts of appended blocks are taken under the lock
    run_in(run, list, std::move(in), workbook, out, disk, result);
  } catch (const Error& e) {
    result.failure = e;
  } catch (const std::bad_alloc&) {
    result.failure = Error("内存不足，没有文件被改动");
  } catch (const std::exception&) {
    // the library's own text is English and says nothing a user can act on
    result.failure = Error("程序内部出错，没有文件被改动");
  }
  if (result.failure) {
    result.steps.clear();
    result.written.clear();
    result.removed.clear();
    result.appended.clear();
  }
  return result;
}

}  // namespace zelmar
