#include "core/commands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "core/appended_files.h"
#include "core/base/numbers.h"
#include "core/base/path_text.h"
#include "core/base/worker_threads.h"
#include "core/column/analysis_results.h"
#include "core/column/band_layout.h"
#include "core/column/description_column.h"
#include "core/column/workbook_commands.h"
#include "core/lithology/lithology_column.h"
#include "core/lithology/user_patterns.h"
#include "core/sheets/sheet_columns.h"
#include "core/sheets/survey_sheets.h"
#include "core/workbook/resolved_columns.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_schema.h"
#include "core/workbook/isolation/load_workbook.h"

namespace zelmar {
namespace {

constexpr ExchangeFile kLinesFiles[] = {files::kRunLines, files::kLayerLines, files::kSampleLines, files::kLeaders};
constexpr ExchangeFile kRunsFiles[] = {files::kRunPoints};
constexpr ExchangeFile kLayersFiles[] = {files::kLayerPoints};
constexpr ExchangeFile kSamplesFiles[] = {files::kSamplePoints};
constexpr ExchangeFile kFrameFiles[] = {files::kFramePoints, files::kFrameLines};
constexpr ExchangeFile kSignOffFiles[] = {files::kSignOffPoints, files::kSignOffLines};
constexpr ExchangeFile kLithologyFiles[] = {files::kLithology};
constexpr ExchangeFile kDescriptionFiles[] = {files::kDescriptions};
constexpr ExchangeFile kAnalysisFiles[] = {files::kAnalyses};
constexpr ExchangeFile kDepthTableFiles[] = {files::kDepthTablePoints, files::kDepthTableLines, files::kSurveyValues};
constexpr ExchangeFile kAngleFiles[] = {files::kAngles, files::kAngleLines};
constexpr ExchangeFile kSpecimenFiles[] = {files::kSpecimens, files::kSpecimenLines};
constexpr ExchangeFile kStructureFiles[] = {files::kStructureLines, files::kStructurePoints};
constexpr ExchangeFile kHydrologyFiles[] = {files::kHydrologyLines, files::kHydrologyPoints};
constexpr ExchangeFile kWaterFiles[] = {files::kWaterLines, files::kWaterPoints};
constexpr ExchangeFile kRemarkFiles[] = {files::kRemarks, files::kRemarkLines};

/// The final hole depth the named sheets' depths are checked against: the one the run settled
/// (typed, or the workbook's own, which fills what the user left), or the workbook's own when
/// that lies deeper, so that a frame drawn shorter than the hole does not make its records wrong.
double final_hole_depth(const CommandInputs& in) {
  const double typed = read_depth_field("终孔孔深", in.frame.depth, in.scale);
  const std::optional<double> own = read_decimal(in.hole_depth);
  return own && *own > typed ? *own : typed;
}

/// The depth of the chart's bottom rule: the final depth the frame is drawn to.
double chart_depth(const CommandInputs& in) { return read_depth_field("终孔孔深", in.frame.depth, in.scale); }

/// The depth the body's texts stay above: the workbook's own final depth (its hole sheet's, its
/// last layer's or last run's), where the chart's bottom rule lies unless another depth is typed,
/// so that a command run alone lays its texts out as `all` does whatever depth the frame is
/// given; else the final depth the run settled; 0 when neither is a number (the deepest row is
/// then the limit). Never refused here: the frame's command says what is wrong with a depth.
double chart_bottom_depth(const CommandInputs& in) {
  for (const std::string* text : {&in.hole_depth, &in.frame.depth})
    if (const auto d = read_decimal(*text); d && std::isfinite(*d)) return *d;
  return 0;
}

/// The layout of a band's rows for a command, or nothing when every text stands at its depth.
std::optional<BandLayout> band_layout(const CommandInputs& in, Band band, const Workbook& workbook,
                                      const ResolvedColumns* columns) {
  if (in.texts_at_depth) return std::nullopt;
  return BandLayout(band, workbook, columns, in.scale, chart_bottom_depth(in));
}

/// The figures of a band, laid out unless the texts stand at their depths: the samples' rows
/// take the analysis results into their boxes.
void render_band(const CommandInputs& in, Band band, const ExchangeFile& file, const Workbook& workbook,
                 OutputBatch& batch) {
  std::optional<ResolvedColumns> columns;
  if (band == Band::Samples && !in.texts_at_depth) columns.emplace(workbook);
  const auto layout = band_layout(in, band, workbook, columns ? &*columns : nullptr);
  write_band_figures(band, file, workbook, in.scale, batch, in.fit_figures, layout ? &*layout : nullptr);
}

template <NamedSheet id>
bool has_sheet(const ResolvedColumns& c) { return c.named_sheet(id) != 0; }

std::string quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

/// What a sheet lacking a command's columns says, after "钻孔工作簿 PATH：": "第2个工作表（分层）没有
/// 岩性列：请在第1行 E列右侧加一列，标题为“岩性”、“岩性名称”或“岩石名称”"; for a hole of a database its
/// table: "岩性表.csv 没有岩性列：请在第1行加一列，…". `titles` are the headings the columns may have,
/// the last after "或"; `one` when the command draws from one column.
std::string missing_columns_text(const Workbook& workbook, SheetKind sheet, std::string_view lacks, bool one,
                                 const std::vector<std::string>& titles) {
  const int n = static_cast<int>(sheet);
  std::string text = (workbook.origins() ? sheet_named(workbook, n) + " " : sheet_label(n)) + "没有" + std::string(lacks) +
                     "：请在第1行" + (workbook.origins() ? "" : " " + column_letter(last_fixed_column(sheet)) + "列右侧") + "加" +
                     (one ? "一列" : "列") + "，标题为";
  for (std::size_t i = 0; i < titles.size(); ++i) text += (i == 0 ? "" : i + 1 == titles.size() ? "或" : "、") + titles[i];
  return text;
}

/// The same for the one column of `role`, found by any of its headings.
std::string missing_column_text(const Workbook& workbook, SheetKind sheet, Role role, std::string_view lacks) {
  std::vector<std::string> titles;
  for (std::string_view heading : schema_row(sheet, role).headings) titles.push_back(quoted(heading));
  return missing_columns_text(workbook, sheet, lacks, true, titles);
}

/// What a workbook without a named sheet says: "没有可识别的工作表“标本”：请加一个工作表，名为…"; with
/// `or_column`, the column that would do instead: "没有可识别的工作表“封孔”，第2个工作表（分层）没有
/// 富水性列：请在…，或加一个工作表，名为“封孔”…".
std::string sheet_missing(NamedSheet id, const std::string& or_column = {}) {
  const std::string none = "没有可识别的工作表" + quoted(named_sheet_row(id).name());
  if (or_column.empty()) return none + "：请" + sheet_to_add(id);
  return none + "，" + or_column + "，或" + sheet_to_add(id);
}

const Command kCommands[] = {
    {"lines", "生成线文件", "线文件生成完毕", "", kLinesFiles, kNeedsWorkbook, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_interval_lines(*wb, in.scale, b);
       if (!in.texts_at_depth) render_leaders(*wb, ResolvedColumns(*wb), in.scale, chart_bottom_depth(in), b);
     }},
    {"runs", "回次点文件", "回次点文件生成完毕", "回次点文件未生成：存在锁定文件 ", kRunsFiles, kNeedsWorkbook | kNeedsMarker, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_band(in, Band::Runs, files::kRunPoints, *wb, b);
     }},
    {"layers", "分层点文件", "分层点文件生成完毕", "", kLayersFiles, kNeedsWorkbook, 2,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_band(in, Band::Layers, files::kLayerPoints, *wb, b);
     }},
    {"samples", "样品点文件", "样品点生成完毕", "样品点文件未生成：存在锁定文件 ", kSamplesFiles, kNeedsWorkbook | kNeedsMarker, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_band(in, Band::Samples, files::kSamplePoints, *wb, b);
     }},
    {"lithology", "岩性花纹文件", "岩性花纹文件生成完毕", "", kLithologyFiles, kNeedsWorkbook, 2,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       render_lithology(*wb, *cols, pattern_library(in.patterns), in.scale, b);
     },
     [](const ResolvedColumns& c) { return c.find(SheetKind::Layers, Role::Lithology) != nullptr; },
     [](const Command& c, const Workbook& w) { return missing_column_text(w, SheetKind::Layers, Role::Lithology, c.lacks); }, "岩性列"},
    {"descriptions", "岩矿芯描述文件", "岩矿芯描述文件生成完毕", "", kDescriptionFiles, kNeedsWorkbook, 2,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       render_descriptions(*wb, *cols->find(SheetKind::Layers, Role::Description), in.scale, b);
     },
     [](const ResolvedColumns& c) { return c.find(SheetKind::Layers, Role::Description) != nullptr; },
     [](const Command& c, const Workbook& w) { return missing_column_text(w, SheetKind::Layers, Role::Description, c.lacks); }, "岩矿芯描述列"},
    {"analyses", "分析结果文件", "分析结果文件生成完毕", "", kAnalysisFiles, kNeedsWorkbook, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       const auto layout = band_layout(in, Band::Samples, *wb, cols);
       render_analysis_results(*wb, *cols, in.scale, b, in.fit_figures, layout ? &*layout : nullptr);
     },
     has_analysis_columns,
     [](const Command& c, const Workbook& w) {
       return missing_columns_text(w, SheetKind::Samples, c.lacks, false,
                                   {quoted(schema_row(SheetKind::Samples, Role::OreBody).heading),
                                    quoted(schema_row(SheetKind::Samples, Role::Analysis).heading), "分析项目（如“Mo(%)”）"});
     },
     "分析结果列"},
    {"angles", "标志面夹角文件", "标志面夹角文件生成完毕", "", kAngleFiles, kNeedsWorkbook, 0,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_angles(*wb, final_hole_depth(in), in.scale, b);
     },
     has_sheet<NamedSheet::MarkerAngles>,
     [](const Command&, const Workbook&) { return sheet_missing(NamedSheet::MarkerAngles); }, "标志面夹角工作表"},
    {"specimens", "标本文件", "标本文件生成完毕", "", kSpecimenFiles, kNeedsWorkbook, 0,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_specimens(*wb, final_hole_depth(in), in.scale, b);
     },
     has_sheet<NamedSheet::Specimens>,
     [](const Command&, const Workbook&) { return sheet_missing(NamedSheet::Specimens); }, "标本工作表"},
    {"structure", "钻孔结构文件", "钻孔结构文件生成完毕", "", kStructureFiles, kNeedsWorkbook, 0,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_structure(*wb, final_hole_depth(in), chart_depth(in), in.scale, b);
     },
     has_sheet<NamedSheet::HoleStructure>,
     [](const Command&, const Workbook&) { return sheet_missing(NamedSheet::HoleStructure); }, "钻孔结构工作表"},
    {"hydrology", "简易水文文件", "简易水文文件生成完毕", "", kHydrologyFiles, kNeedsWorkbook, 0,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       render_hydrology(*wb, final_hole_depth(in), in.scale, b);
     },
     has_sheet<NamedSheet::Hydrology>,
     [](const Command&, const Workbook&) { return sheet_missing(NamedSheet::Hydrology); }, "简易水文工作表"},
    {"water", "富水性封孔文件", "富水性封孔文件生成完毕", "", kWaterFiles, kNeedsWorkbook, 0,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       render_water(*wb, *cols, final_hole_depth(in), in.scale, b);
     },
     has_water_data,
     [](const Command&, const Workbook& w) {
       return sheet_missing(NamedSheet::Sealing, missing_column_text(w, SheetKind::Layers, Role::Richness, "富水性列"));
     },
     "封孔工作表和富水性列"},
    {"remarks", "备注文件", "备注文件生成完毕", "", kRemarkFiles, kNeedsWorkbook, 0,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       render_remarks(*wb, *cols, final_hole_depth(in), chart_depth(in), in.scale, b);
     },
     has_remark_data,
     [](const Command&, const Workbook& w) {
       return sheet_missing(NamedSheet::Remarks, missing_column_text(w, SheetKind::Runs, Role::Remark, "备注列"));
     },
     "备注工作表和备注列"},
    {"frame", "生成图框", "图框生成完毕", "", kFrameFiles, kNeedsFrame | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, const ResolvedColumns*, OutputBatch& b) { render_frame(in.frame, in.scale, b); }},
    {"signoff", "生成责任表", "责任表生成完毕", "", kSignOffFiles, kNeedsSignOff | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, const ResolvedColumns*, OutputBatch& b) { render_sign_off(in.sign_off, in.scale, b); }},
    {"depth-tables", "生成孔深/弯曲度表", "孔深及弯曲度表生成完毕", "", kDepthTableFiles, kNeedsSurveyTables | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, const ResolvedColumns*, OutputBatch& b) {
       render_depth_tables(in.depth_tables, in.scale, b, read_decimal(in.hole_depth));
     }},
};

/// The workbook of a run: the caller's, or read from its path when a command first needs it;
/// its columns found by heading when a command first asks for them.
class RunWorkbook {
 public:
  explicit RunWorkbook(const CommandInputs& inputs) : inputs_(inputs) {}
  const Workbook& get() {
    if (inputs_.workbook) return *inputs_.workbook;
    if (!read_) read_.emplace(load_workbook(inputs_.workbook_path));
    return *read_;
  }
  const ResolvedColumns& columns() {
    if (!columns_) columns_.emplace(get());
    return *columns_;
  }

 private:
  const CommandInputs& inputs_;
  std::optional<Workbook> read_;
  std::optional<ResolvedColumns> columns_;
};

/// The dialogs' fields that the workbook fills for a command, when the inputs ask for that: the
/// frame's grade headings from its grade columns, the survey grids from its survey sheets.
/// Nothing when the workbook fills none.
std::optional<CommandInputs> filled_from_workbook(const Command& c, const CommandInputs& inputs, RunWorkbook& source) {
  std::optional<CommandInputs> filled;
  if ((c.needs & kNeedsFrame) && inputs.analyses_from_workbook) {
    if (auto headings = workbook_grade_headings(source.columns())) filled.emplace(inputs).frame.analyses = *headings;
  }
  if ((c.needs & kNeedsSurveyTables) && inputs.survey_from_workbook && !inputs.depth_tables.grid)
    if (auto survey = read_survey_sheets(source.get(), survey_depth_limit(inputs.depth_tables.depth, inputs.hole_depth),
                                         throwing_sink(source.get()))) {
      if (!filled) filled.emplace(inputs);
      filled->depth_tables.grid = std::move(survey->grid);
    }
  return filled;
}

}  // namespace

std::span<const Command> commands() { return kCommands; }

void set_depth_scale(ChartFields& inputs, const DepthScale& scale) {
  std::string& cell = inputs.sign_off.cell(kScaleCell);
  if (cell == inputs.scale.sign_off) cell = scale.sign_off;
  inputs.scale = scale;
}

std::optional<GradeHeadings> workbook_grade_headings(const ResolvedColumns& columns) {
  const auto& grades = columns.grades();
  if (grades.empty()) return std::nullopt;
  GradeHeadings headings{};
  for (std::size_t i = 0; i < grades.size() && i < headings.size(); ++i) headings[i] = grades[i].heading;
  return headings;
}

std::optional<double> survey_depth_limit(std::string_view typed, std::string_view own) {
  const auto a = read_decimal(typed), b = read_decimal(own);
  return a && b ? std::max(*a, *b) : a ? a : b;
}

const Command* find_command(std::string_view id) {
  for (const auto& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

bool held_back(const Command& command, const CommandInputs& inputs) {
  return (command.needs & kNeedsMarker) && marker_present(inputs.marker);
}

std::vector<RunReport::Appended> appended_blocks(const Command& command, const OutputFolder& folder) {
  std::vector<RunReport::Appended> appended;
  for (const ExchangeFile& f : command.files)
    if (f.mode == OpenMode::Append)
      if (const auto old = folder.read(std::string(f.name)))
        if (const int blocks = exchange_block_count(*old, f.layout); blocks > 0)
          appended.push_back({std::string(f.name), blocks});
  return appended;
}

bool RunReport::any_blocked() const {
  return std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.blocked; });
}

namespace {

/// A command whose inputs are read and checked, ready to render.
struct Prepared {
  const Command* command;
  const Workbook* workbook;
  const ResolvedColumns* columns;
  std::optional<CommandInputs> filled;  // the fields the workbook fills, when it fills any
};

/// Everything a command takes before it renders, in the order of the list: the marker, the
/// workbook and its columns, the blocks of the files it appends to. Adds the command's line to
/// the report; nothing when the marker blocks the command or its columns are missing and may be
/// skipped. Throws Error.
std::optional<Prepared> prepare(const Command* c, const CommandInputs& inputs, const OutputFolder& folder,
                                RunWorkbook& source, RunReport& report) {
  if (held_back(*c, inputs)) {
    report.lines.push_back({c, true, std::string(c->blocked_notice) + path_utf8(inputs.marker) + std::string(kMarkerMeaning)});
    return std::nullopt;
  }
  const Workbook* workbook = (c->needs & kNeedsWorkbook) || inputs.workbook ? &source.get() : nullptr;
  if (workbook) workbook->require_sheets(c->sheets);
  const ResolvedColumns* columns = c->has_columns ? &source.columns() : nullptr;
  if (columns && !c->has_columns(*columns)) {
    const std::string missing = (workbook->origins() ? "钻孔数据库 " : "钻孔工作簿 ") + workbook->name() + "：" +
                                c->missing_columns(*c, *workbook);
    if (!inputs.skip_missing_columns) throw Error(missing, ErrorPlace::of_file(workbook->name()));
    report.lines.push_back({c, false, std::string(c->caption) + "未生成：" + missing, true});
    return std::nullopt;
  }
  if (!inputs.replace_appended)
    for (RunReport::Appended& a : appended_blocks(*c, folder)) report.appended.push_back(std::move(a));
  std::optional<CommandInputs> filled = filled_from_workbook(*c, inputs, source);
  report.lines.push_back({c, false, std::string(c->completion)});
  return Prepared{c, workbook, columns, std::move(filled)};
}

void render(const Prepared& p, const CommandInputs& inputs, OutputBatch& batch) {
  p.command->render(p.filled ? *p.filled : inputs, p.workbook, p.columns, batch);
}

/// Whether the commands may render at once, each on a thread: none writes a file another one
/// writes, and the caller has not asked for one thread.
bool concurrent(std::span<const Command* const> list, const CommandInputs& inputs) {
  if (inputs.one_thread || thread_count(list.size()) < 2) return false;
  std::vector<std::string_view> names;
  for (const Command* c : list)
    for (const ExchangeFile& f : c->files) {
      if (std::find(names.begin(), names.end(), f.name) != names.end()) return false;
      names.push_back(f.name);
    }
  return true;
}

/// A folder that cannot be held: every file staged fails with the error it gave, so that a run
/// fails where its first file would have taken the folder, as a run on one thread does.
class UnheldFolder : public OutputFolder {
 public:
  UnheldFolder(OutputFolder& target, std::exception_ptr error) : target_(target), error_(std::move(error)) {}
  std::optional<std::string> read(const std::string& name) const override { return target_.read(name); }
  std::shared_ptr<StagedFile> stage(const std::string&, bool) const override { std::rethrow_exception(error_); }
  void commit(const std::vector<PendingFile>& files) override { target_.commit(files); }

 private:
  OutputFolder& target_;
  std::exception_ptr error_;
};

/// Adds what a batch said to the report, each notice once.
void take_notices(const OutputBatch& batch, RunReport& report) {
  for (const std::string& notice : batch.notices())
    if (std::find(report.notices.begin(), report.notices.end(), notice) == report.notices.end())
      report.notices.push_back(notice);
}

/// Renders every prepared command, each into a batch of its own, on up to as many threads as
/// the machine has cores, and adds what they said to the report; rethrows the failure of the
/// first command in list order that failed.
std::vector<PendingFile> render_concurrently(const std::vector<Prepared>& commands, const CommandInputs& inputs,
                                             const OutputFolder& folder, RunReport& report) {
  const std::size_t n = commands.size();
  std::vector<std::unique_ptr<OutputBatch>> batches(n);
  std::vector<std::exception_ptr> failures(n);
  std::atomic<std::size_t> first_failed{n};  // no command after it need render
  run_tasks(n, thread_count(n), [&](std::size_t i) {
    if (i >= first_failed) return;
    try {
      batches[i] = std::make_unique<OutputBatch>(folder);
      render(commands[i], inputs, *batches[i]);
    } catch (...) {
      failures[i] = std::current_exception();
      batches[i].reset();  // its temporary files go now
      std::size_t f = first_failed.load();
      while (i < f && !first_failed.compare_exchange_weak(f, i)) {
      }
    }
  });
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
  std::vector<PendingFile> files;
  for (auto& batch : batches) {
    take_notices(*batch, report);
    for (PendingFile& f : batch->take_files()) files.push_back(std::move(f));
  }
  return files;
}

}  // namespace

RunReport run_commands(std::span<const Command* const> list, const CommandInputs& inputs,
                       OutputFolder& target) {
  RunReport report;
  ReplacingFolder replacing(target);
  OutputFolder* folder = inputs.replace_appended ? static_cast<OutputFolder*>(&replacing) : &target;
  RunWorkbook source(inputs);
  if (concurrent(list, inputs)) {
    // Every command is prepared in order first: what they read does not depend on what the
    // ones before them render. A failure stops the preparation; it is the run's failure unless
    // a command before it fails to render.
    std::vector<Prepared> ready;
    std::exception_ptr stopped;
    std::shared_ptr<const void> held;  // taken where the first command would stage its files
    std::optional<UnheldFolder> unheld;
    for (const Command* c : list) {
      try {
        if (auto p = prepare(c, inputs, *folder, source, report)) ready.push_back(std::move(*p));
        else continue;
      } catch (...) {
        stopped = std::current_exception();
        break;
      }
      if (ready.size() > 1) continue;
      try {
        held = folder->hold();
      } catch (...) {
        folder = &unheld.emplace(*folder, std::current_exception());
      }
    }
    if (!unheld) {
      std::vector<PendingFile> files = render_concurrently(ready, inputs, *folder, report);
      if (stopped) std::rethrow_exception(stopped);
      folder->commit(files);
      return report;
    }
    // the folder could not be held: one command after another, as below, each first staging
    // failing as the folder did
    OutputBatch batch(*folder);
    for (const Prepared& p : ready) render(p, inputs, batch);
    if (stopped) std::rethrow_exception(stopped);
    take_notices(batch, report);
    folder->commit(batch.files());
    return report;
  }
  OutputBatch batch(*folder);
  for (const Command* c : list)
    if (const auto p = prepare(c, inputs, *folder, source, report)) render(*p, inputs, batch);
  take_notices(batch, report);
  folder->commit(batch.files());
  return report;
}

RunReport run_command(const Command& command, const CommandInputs& inputs, OutputFolder& folder) {
  const Command* list[] = {&command};
  return run_commands(list, inputs, folder);
}

}  // namespace zelmar
