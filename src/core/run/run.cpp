#include "core/run/run.h"
#include "core/run/workbook_summary.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>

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
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace fs = std::filesystem;

const char* const kCheckFailedMessage = "钻孔数据有错误，未生成任何文件";

namespace {

/// A file staged by the target folder, stamped as it is written.
class StampedFile : public StagedFile {
 public:
  StampedFile(std::shared_ptr<StagedFile> staged, std::string_view start) : staged_(std::move(staged)) {
    hasher_.add(start);
  }
  void write(std::string_view bytes) override {
    staged_->write(bytes);
    hasher_.add(bytes);
  }
  void settle() override { staged_->settle(); }
  std::string content() const override { return staged_->content(); }
  const std::shared_ptr<StagedFile>& staged() const { return staged_; }
  FileStamp stamp() const { return hasher_.stamp(); }

 private:
  std::shared_ptr<StagedFile> staged_;
  StampHasher hasher_;
};

/// A folder whose commit is held back: the run adds the manifest and the files it removes to
/// the commands' files and commits them all at once. It stamps what it stages as it is written,
/// so that no file is read again for its stamp: an appended file is stamped from the content
/// read for its count of blocks (kept until the commit; the folder is held meanwhile) and the
/// blocks written after it.
class DeferredCommit : public OutputFolder {
 public:
  explicit DeferredCommit(OutputFolder& target) : target_(target) {}
  std::optional<std::string> read(const std::string& name) const override {
    {
      const std::lock_guard lock(mutex_);
      if (const auto it = read_.find(name); it != read_.end()) return it->second;
    }
    std::optional<std::string> bytes = target_.read(name);
    const std::lock_guard lock(mutex_);
    return read_.emplace(name, std::move(bytes)).first->second;
  }
  std::shared_ptr<StagedFile> stage(const std::string& name, bool append) const override {
    std::shared_ptr<StagedFile> staged = target_.stage(name, append);
    if (!staged) return nullptr;
    const std::optional<std::string> start = append ? read(name) : std::nullopt;
    return std::make_shared<StampedFile>(std::move(staged), start ? *start : std::string_view());
  }
  std::shared_ptr<const void> hold() const override { return target_.hold(); }
  void commit(const std::vector<PendingFile>& files) override { files_ = files; }

  /// The files the commands committed, each with its stamp; what was staged is given back as
  /// the target staged it.
  std::vector<std::pair<PendingFile, FileStamp>> take_files() {
    std::vector<std::pair<PendingFile, FileStamp>> out;
    for (PendingFile& f : files_) {
      FileStamp stamp;
      if (const auto stamped = std::dynamic_pointer_cast<StampedFile>(f.staged)) {
        stamp = stamped->stamp();
        f.staged = stamped->staged();
      } else {
        stamp = stamp_of(f.bytes);
      }
      out.emplace_back(std::move(f), std::move(stamp));
    }
    files_.clear();
    return out;
  }

 private:
  OutputFolder& target_;
  std::vector<PendingFile> files_;
  mutable std::mutex mutex_;  // the commands stage from threads of their own
  mutable std::map<std::string, std::optional<std::string>> read_;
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
                      platform::describe(ec, platform::Access::Write, out),
                  ErrorPlace::of_file(path_utf8(out)));
  }
  if (!fs::is_directory(out, ec))
    throw Error("无法使用输出文件夹 " + path_utf8(out) + "：" +
                    (fs::exists(out, ec) ? "这不是一个文件夹" : "它不存在"),
                ErrorPlace::of_file(path_utf8(out)));
  if (const auto fault = path_room_fault(out, kLongestScratchName))
    throw Error("无法使用输出文件夹 " + path_utf8(out) + "：" + *fault, ErrorPlace::of_file(path_utf8(out)));
  return out;
}

/// The files a run commits to its folder: the chart's, and the pictures drawn of it beside them.
bool run_file_name(std::string_view name) {
  constexpr std::string_view kPictures[] = {".png", ".svg", ".pdf", ".dxf"};
  if (chart_file_name(name)) return true;
  return std::any_of(std::begin(kPictures), std::end(kPictures), [&](std::string_view s) { return name.ends_with(s); });
}

/// The hole a run's messages name: the database's hole, or the workbook's name.
std::string hole_name(const Run& run) {
  return run.database_hole ? *run.database_hole : path_utf8(run.inputs.workbook_path.stem());
}

/// The extra files of a run (a batch's pictures, named after the hole), each name checked as a
/// file's name before anything is committed (the batch checked the folder's path with them).
std::vector<PendingFile> checked_extra_files(const Run& run, const OutputFolder& after_commit) {
  std::vector<PendingFile> files = run.extra_files(after_commit);
  for (const PendingFile& f : files) path_component(f.name, {hole_name(run), "图片文件名"}, NameUse::File);
  return files;
}


/// The workbook the run reads: when a command that the marker does not hold back draws it,
/// when it is to be checked, or when it exists (its hole sheet fills the dialogs' fields).
bool reads_workbook(const std::vector<const Command*>& list, const Run& run) {
  if (run.check_first || run.check_counts || run.database_hole) return true;
  for (const Command* c : list)
    if ((c->needs & kNeedsWorkbook) && !held_back(*c, run.inputs)) return true;
  std::error_code ec;
  return fs::exists(run.inputs.workbook_path, ec);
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

/// "本工作簿没有岩性列" for a command skipped for want of its columns.
std::string lacking(const Command& c) {
  return c.lacks.empty() ? std::string("本工作簿没有所需的列") : "本工作簿没有" + std::string(c.lacks);
}

/// The run's hole, as the folder's manifest records it: the workbook, or the hole of the
/// database (its only one when none was named: the id its hole sheet was made with).
HoleSource hole_of(const Run& run, const Workbook& workbook) {
  if (!run.database_hole) return HoleSource::workbook(run.inputs.workbook_path);
  return HoleSource::database(run.inputs.workbook_path, run.database_hole->empty() ? hole_sheet_id(workbook) : *run.database_hole);
}

/// How the run treats what the folder holds.
enum class FolderMode {
  Append,   // appended files get one more block
  Replace,  // appended files start afresh
  Afresh,   // and our files this run does not write are removed
};

/// What becomes of the files of ours the run does not write. Under `all`, each would mix with
/// the run's chart (but what the marker held back), so would one of a command that ran and had
/// nothing for it, and when the folder starts afresh every one would: such a file goes when the
/// manifest names it and it is as the run that wrote it left it, and is kept and said otherwise.
/// A file that a manifest of the first format names is taken for ours as it is, once: it is
/// stamped now. A damaged manifest tells nothing: every file of our names stays, said.
void sweep_folder(const Run& run, bool afresh, bool damaged, const std::vector<std::string>& blocked_files,
                  const OutputFolder& disk, FolderManifest& manifest, std::vector<PendingFile>& files,
                  RunResult& result) {
  auto has = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  using Why = RunResult::Kept::Why;
  for (const Command& c : commands())
    for (const ExchangeFile& f : c.files) {
      const std::string name(f.name);
      if (has(result.written, name)) continue;
      const auto step = std::find_if(result.steps.begin(), result.steps.end(),
                                     [&](const RunResult::Step& s) { return s.command == &c; });
      // a command that ran and had nothing for one of its files (the leaders of texts that all
      // stand at their depths) leaves no file of an earlier run in its place
      const bool ran = step != result.steps.end() && step->outcome == StepOutcome::Written;
      const bool mixes = afresh || ran || (run.all && !has(blocked_files, name));
      FolderManifest::File* listed = manifest.find(name);
      if (!mixes && !damaged && !(listed && !listed->stamp)) continue;  // stays as it is, not read
      const std::optional<std::string> bytes = disk.read(name);
      if (!bytes) {
        manifest.erase(name);
        continue;
      }
      if (damaged || !listed) {
        if (damaged || mixes) result.kept.push_back({name, damaged ? Why::Unknown : Why::NotOurs});
        continue;
      }
      const FileStamp now = stamp_of(*bytes);
      if (listed->stamp && *listed->stamp != now) {
        result.kept.push_back({name, Why::Changed});  // it stays named, as the run left it
        continue;
      }
      if (!mixes) {
        listed->stamp = now;
        continue;
      }
      const std::string why = afresh && !run.all ? "不属于本次生成的柱状图"
                              : step != result.steps.end() && step->outcome == StepOutcome::Skipped
                                  ? lacking(c)
                                  : "本次没有它的内容";
      files.push_back({.name = name, .remove = true});
      manifest.erase(name);
      result.removed.push_back({name, why});
    }
}

/// Whether the folder's manifest cannot be trusted: then the folder is taken for another
/// hole's, and nothing in it for ours.
bool untrusted(const ManifestRead& read) {
  return read.state == ManifestRead::State::Damaged || read.state == ManifestRead::State::Unreadable;
}

/// What the folder holds that the run would change beyond its own files: asked, or refused.
/// Nothing when the user cancelled.
std::optional<FolderMode> settle_folder(const Run& run, const std::vector<const Command*>& list,
                                        const CommandInputs& in, const ManifestRead& read,
                                        const OutputFolder& folder, const fs::path& out, const Workbook* workbook) {
  // another hole or another scale: the folder is started afresh, or the run does not go ahead
  auto mismatch = [&](FolderQuestion q, const std::string& refusal) -> std::optional<FolderMode> {
    if (run.inputs.replace_appended || run.afresh) return FolderMode::Afresh;
    if (!run.ask) throw Error(refusal);
    q.folder = path_utf8(out);
    if (run.ask(q) != FolderAnswer::Replace) return std::nullopt;
    return FolderMode::Afresh;
  };
  const std::string shown = path_utf8(out);
  const std::optional<HoleSource> hole = workbook ? std::optional(hole_of(run, *workbook)) : std::nullopt;
  const std::string now = hole ? shown_hole(*hole) : std::string();
  if (untrusted(read)) {
    const std::string why = read.state == ManifestRead::State::Unreadable
                                ? read.fault
                                : "输出文件夹 " + shown + " 中的清单文件 " + std::string(kManifestFileName) +
                                      " 已损坏（" + read.fault + "）";
    return mismatch({.kind = FolderQuestion::Kind::OtherHole, .now = now, .damaged = why},
                    why + "，无法确认其中是哪个钻孔的柱状图：请用 --out 另选文件夹，或加 --replace-appended "
                          "在该文件夹中生成（只写入本次的文件，其他文件都不删除）");
  }
  const FolderManifest& manifest = read.manifest;
  if (hole && manifest.hole && !same_hole(*manifest.hole, *hole)) {
    const std::string was = shown_hole(*manifest.hole);
    return mismatch({.kind = FolderQuestion::Kind::OtherHole, .was = was, .now = now},
                    "输出文件夹 " + shown + " 中是钻孔工作簿 " + was + " 的柱状图，不是 " + now +
                        " 的：请用 --out 另选文件夹，或加 --replace-appended 把该文件夹改为本孔的柱状图");
  }
  const std::string scale(in.scale.label);
  if (!manifest.scale.empty() && manifest.scale != scale)
    return mismatch({.kind = FolderQuestion::Kind::OtherScale, .was = manifest.scale, .now = scale},
                    "输出文件夹 " + shown + " 中的文件按深度比例尺 " + manifest.scale + " 绘制，本次为 " + scale +
                        "：请用 --out 另选文件夹，或加 --replace-appended 按 " + scale + " 重新生成该文件夹");
  if (run.afresh) return FolderMode::Afresh;
  if (run.inputs.replace_appended) return FolderMode::Replace;
  if (!run.ask) return FolderMode::Append;
  FolderQuestion q{.kind = FolderQuestion::Kind::Appending, .folder = shown};
  for (const Command* c : list) {
    if (held_back(*c, run.inputs)) continue;
    for (RunReport::Appended& a : appended_blocks(*c, folder)) q.appended.push_back(std::move(a));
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
  const ManifestRead read = read_manifest(disk);
  const bool damaged = untrusted(read);
  FolderManifest manifest = damaged ? FolderManifest{} : read.manifest;
  DeferredCommit deferred(disk);
  const auto mode = settle_folder(run, list, in, read, deferred, out, workbook);
  if (!mode) {
    result.cancelled = true;
    return;
  }
  const bool afresh = *mode == FolderMode::Afresh;
  in.replace_appended = *mode != FolderMode::Append;
  const RunReport report = run_commands(list, in, deferred);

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
  std::vector<PendingFile> files;
  for (auto& [f, stamp] : deferred.take_files()) {
    if (const Command* writer = writer_of(f.name)) {
      const std::string& name = f.name;  // clang lets no lambda take a structured binding yet
      result.written.push_back(f.name);
      const auto appended = std::find_if(report.appended.begin(), report.appended.end(),
                                         [&](const RunReport::Appended& a) { return a.name == name; });
      manifest.set({f.name, std::string(writer->id), appended != report.appended.end() ? appended->blocks + 1 : 1,
                    std::string(in.scale.label), std::move(stamp)});
    }
    files.push_back(std::move(f));
  }
  result.appended = report.appended;
  result.notices.insert(result.notices.end(), report.notices.begin(), report.notices.end());
  sweep_folder(run, afresh, damaged, blocked_files, disk, manifest, files, result);
  if (workbook) manifest.hole = hole_of(run, *workbook);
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

std::string kept_notice(const RunResult::Kept& file) {
  switch (file.why) {
    case RunResult::Kept::Why::NotOurs: return file.name + " 不是本程序生成的，未删除";
    case RunResult::Kept::Why::Changed: return file.name + " 在上次生成后被改动过，未删除";
    case RunResult::Kept::Why::Unknown: break;
  }
  return file.name + " 无法确认是否为本程序生成（清单文件 " + std::string(kManifestFileName) + " 已损坏或无法读取），未删除";
}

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
    std::shared_ptr<const Workbook> kept;
    const Workbook* workbook = run.inputs.workbook;
    if (!workbook && reads_workbook(list, run))
      workbook = run.read_hole ? (kept = run.read_hole()).get()
                               : &own.emplace(load_hole(run.inputs.workbook_path, run.database_hole, run.separator));
    if (workbook) {
      result.workbook_name = workbook->name();
      result.runs = data_rows(*workbook, 1);
      result.layers = data_rows(*workbook, 2);
      result.samples = data_rows(*workbook, 3);
    }
    if (run.check_first || (run.check_counts && workbook)) {
      try {
        result.findings = check_workbook(*workbook, run.inputs.patterns);
        result.checked = true;
      } catch (const Error&) {
        if (run.check_first) throw;  // a sheet is missing: else the commands say so
      }
      if (run.check_first && has_errors(result.findings)) {
        result.check_failed = true;
        return result;
      }
    }
    CommandInputs in = run.inputs;
    if (run.fields) static_cast<ChartFields&>(in) = run.fields(workbook);
    in.workbook = workbook;
    if (workbook)
      if (const auto depth = workbook_depth(*workbook)) in.hole_depth = depth->depth;
    if (run.all) {
      in.skip_missing_columns = true;
      in.survey_from_workbook = true;
      in.analyses_from_workbook = !run.grade_headings_given;
    }
    result.depth = in.frame.depth;
    unsigned needs = 0;
    for (const Command* c : list) needs |= c->needs;
    text_notices(in, needs, result.notices);
    DiskFolder disk(out, {.notice = run.notice, .own = run_file_name, .named_from_data = run.out_named_from_data});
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
    result.kept.clear();
    result.appended.clear();
  }
  return result;
}

}  // namespace zelmar
