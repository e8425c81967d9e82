#include "core/commands.h"

#include <algorithm>
#include <optional>

#include "core/appended_files.h"
#include "core/column/analysis_results.h"
#include "core/column/description_column.h"
#include "core/column/workbook_commands.h"
#include "core/lithology/lithology_column.h"
#include "core/lithology/user_patterns.h"
#include "core/tables/survey_sheets.h"
#include "core/workbook/resolved_columns.h"
#include "core/error.h"
#include "core/exchange/output_folder.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/isolation/load_workbook.h"

namespace zelmar {
namespace {

constexpr ExchangeFile kLinesFiles[] = {files::kRunLines, files::kLayerLines, files::kSampleLines};
constexpr ExchangeFile kRunsFiles[] = {files::kRunPoints};
constexpr ExchangeFile kLayersFiles[] = {files::kLayerPoints};
constexpr ExchangeFile kSamplesFiles[] = {files::kSamplePoints};
constexpr ExchangeFile kFrameFiles[] = {files::kFramePoints, files::kFrameLines};
constexpr ExchangeFile kSignOffFiles[] = {files::kSignOffPoints, files::kSignOffLines};
constexpr ExchangeFile kLithologyFiles[] = {files::kLithology};
constexpr ExchangeFile kDescriptionFiles[] = {files::kDescriptions};
constexpr ExchangeFile kAnalysisFiles[] = {files::kAnalyses};
constexpr ExchangeFile kDepthTableFiles[] = {files::kDepthTablePoints, files::kDepthTableLines};

const Command kCommands[] = {
    {"lines", "生成线文件", "线文件生成完毕", "", kLinesFiles, kNeedsWorkbook, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) { render_interval_lines(*wb, in.scale, b); }},
    {"runs", "回次点文件", "回次点文件生成完毕", "回次点文件未生成：存在锁定文件 ", kRunsFiles, kNeedsWorkbook | kNeedsMarker, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       write_band_figures(Band::Runs, files::kRunPoints, *wb, in.scale, b, in.fit_figures);
     }},
    {"layers", "分层点文件", "分层点文件生成完毕", "", kLayersFiles, kNeedsWorkbook, 2,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       write_band_figures(Band::Layers, files::kLayerPoints, *wb, in.scale, b, in.fit_figures);
     }},
    {"samples", "样品点文件", "样品点生成完毕", "样品点文件未生成：存在锁定文件 ", kSamplesFiles, kNeedsWorkbook | kNeedsMarker, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns*, OutputBatch& b) {
       write_band_figures(Band::Samples, files::kSamplePoints, *wb, in.scale, b, in.fit_figures);
     }},
    {"lithology", "岩性花纹文件", "岩性花纹文件生成完毕", "", kLithologyFiles, kNeedsWorkbook, 2,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       render_lithology(*wb, *cols, pattern_library(in.patterns), in.scale, b);
     },
     [](const ResolvedColumns& c) { return c.find(SheetKind::Layers, Role::Lithology) != nullptr; },
     "第2个工作表（分层）没有岩性列：请在第1行 E列右侧加一列，标题为“岩性”、“岩性名称”或“岩石名称”"},
    {"descriptions", "岩矿芯描述文件", "岩矿芯描述文件生成完毕", "", kDescriptionFiles, kNeedsWorkbook, 2,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       render_descriptions(*wb, *cols->find(SheetKind::Layers, Role::Description), in.scale, b);
     },
     [](const ResolvedColumns& c) { return c.find(SheetKind::Layers, Role::Description) != nullptr; },
     "第2个工作表（分层）没有岩矿芯描述列：请在第1行 E列右侧加一列，标题为“岩矿芯描述”、“岩芯描述”、“岩性描述”或“描述”"},
    {"analyses", "分析结果文件", "分析结果文件生成完毕", "", kAnalysisFiles, kNeedsWorkbook, 3,
     [](const CommandInputs& in, const Workbook* wb, const ResolvedColumns* cols, OutputBatch& b) {
       render_analysis_results(*wb, *cols, in.scale, b, in.fit_figures);
     },
     has_analysis_columns,
     "第3个工作表（样品）没有分析结果列：请在第1行 G列右侧加列，标题为“矿体编号”、“分析编号”或分析项目（如“Mo(%)”）"},
    {"frame", "生成图框", "图框生成完毕", "", kFrameFiles, kNeedsFrame | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, const ResolvedColumns*, OutputBatch& b) { render_frame(in.frame, in.scale, b); }},
    {"signoff", "生成责任表", "责任表生成完毕", "", kSignOffFiles, kNeedsSignOff | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, const ResolvedColumns*, OutputBatch& b) { render_sign_off(in.sign_off, in.scale, b); }},
    {"depth-tables", "生成孔深/弯曲度表", "孔深及弯曲度表生成完毕", "", kDepthTableFiles, kNeedsSurveyTables | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, const ResolvedColumns*, OutputBatch& b) { render_depth_tables(in.depth_tables, in.scale, b); }},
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
    const auto& grades = source.columns().grades();
    if (!grades.empty()) {
      filled.emplace(inputs).frame.analyses = {};
      for (std::size_t i = 0; i < grades.size(); ++i) filled->frame.analyses[i] = grades[i].heading;
    }
  }
  if ((c.needs & kNeedsSurveyTables) && inputs.survey_from_workbook && !inputs.depth_tables.grid)
    if (auto survey = read_survey_sheets(source.get())) {
      if (!filled) filled.emplace(inputs);
      filled->depth_tables.grid = std::move(survey->grid);
    }
  return filled;
}

}  // namespace

std::span<const Command> commands() { return kCommands; }

void set_depth_scale(CommandInputs& inputs, const DepthScale& scale) {
  std::string& cell = inputs.sign_off.cell(kScaleCell);
  if (cell == inputs.scale.sign_off) cell = scale.sign_off;
  inputs.scale = scale;
}

const Command* find_command(std::string_view id) {
  for (const auto& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

bool RunReport::any_blocked() const {
  return std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.blocked; });
}

std::string appended_notice(const RunReport::Appended& file) {
  return file.name + " 原有 " + std::to_string(file.blocks) + " 块，追加后共 " + std::to_string(file.blocks + 1) +
         " 块（预览只画最后一块）";
}

RunReport run_commands(std::span<const Command* const> list, const CommandInputs& inputs,
                       OutputFolder& target) {
  RunReport report;
  ReplacingFolder replacing(target);
  OutputFolder& folder = inputs.replace_appended ? replacing : target;
  OutputBatch batch(folder);
  RunWorkbook source(inputs);
  for (const Command* c : list) {
    if ((c->needs & kNeedsMarker) && marker_present(inputs.marker)) {
      report.lines.push_back({c, true, std::string(c->blocked_notice) + path_utf8(inputs.marker)});
      continue;
    }
    const Workbook* workbook = (c->needs & kNeedsWorkbook) || inputs.workbook ? &source.get() : nullptr;
    if (workbook) workbook->require_sheets(c->sheets);
    const ResolvedColumns* columns = c->has_columns ? &source.columns() : nullptr;
    if (columns && !c->has_columns(*columns)) {
      const std::string missing = "钻孔工作簿 " + workbook->name() + "：" + std::string(c->missing_columns);
      if (!inputs.skip_missing_columns) throw Error(missing);
      report.lines.push_back({c, false, std::string(c->caption) + "未生成：" + missing, true});
      continue;
    }
    if (!inputs.replace_appended)
      for (const ExchangeFile& f : c->files)
        if (f.mode == OpenMode::Append)
          if (const auto old = folder.read(std::string(f.name)))
            if (const int blocks = exchange_block_count(*old, f.layout); blocks > 0)
              report.appended.push_back({std::string(f.name), blocks});
    const std::optional<CommandInputs> filled = filled_from_workbook(*c, inputs, source);
    c->render(filled ? *filled : inputs, workbook, columns, batch);
    report.lines.push_back({c, false, std::string(c->completion)});
  }
  folder.commit(batch.files());
  return report;
}

RunReport run_command(const Command& command, const CommandInputs& inputs, OutputFolder& folder) {
  const Command* list[] = {&command};
  return run_commands(list, inputs, folder);
}

}  // namespace zelmar
