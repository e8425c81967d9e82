#include "core/commands.h"

#include <algorithm>
#include <optional>

#include "core/column/workbook_commands.h"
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
constexpr ExchangeFile kDepthTableFiles[] = {files::kDepthTablePoints, files::kDepthTableLines};

const Command kCommands[] = {
    {"lines", "生成线文件", "线文件生成完毕", "", kLinesFiles, kNeedsWorkbook, 3,
     [](const CommandInputs& in, const Workbook* wb, OutputBatch& b) { render_interval_lines(*wb, in.scale, b); }},
    {"runs", "回次点文件", "回次点文件生成完毕", "回次点文件未生成：存在锁定文件 ", kRunsFiles, kNeedsWorkbook | kNeedsMarker, 3,
     [](const CommandInputs& in, const Workbook* wb, OutputBatch& b) {
       write_band_figures(Band::Runs, files::kRunPoints, *wb, in.scale, b);
     }},
    {"layers", "分层点文件", "分层点文件生成完毕", "", kLayersFiles, kNeedsWorkbook, 2,
     [](const CommandInputs& in, const Workbook* wb, OutputBatch& b) {
       write_band_figures(Band::Layers, files::kLayerPoints, *wb, in.scale, b);
     }},
    {"samples", "样品点文件", "样品点生成完毕", "样品点文件未生成：存在锁定文件 ", kSamplesFiles, kNeedsWorkbook | kNeedsMarker, 3,
     [](const CommandInputs& in, const Workbook* wb, OutputBatch& b) {
       write_band_figures(Band::Samples, files::kSamplePoints, *wb, in.scale, b);
     }},
    {"frame", "生成图框", "图框生成完毕", "", kFrameFiles, kNeedsFrame | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, OutputBatch& b) { render_frame(in.frame, in.scale, b); }},
    {"signoff", "生成责任表", "责任表生成完毕", "", kSignOffFiles, kNeedsSignOff | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, OutputBatch& b) { render_sign_off(in.sign_off, in.scale, b); }},
    {"depth-tables", "生成孔深/弯曲度表", "孔深及弯曲度表生成完毕", "", kDepthTableFiles, kNeedsSurveyTables | kNeedsDepth, 0,
     [](const CommandInputs& in, const Workbook*, OutputBatch& b) { render_depth_tables(in.depth_tables, in.scale, b); }},
};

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

RunReport run_commands(std::span<const Command* const> list, const CommandInputs& inputs,
                       OutputFolder& folder) {
  RunReport report;
  OutputBatch batch(folder);
  std::optional<Workbook> read;  // read at most once, by the first command that needs it
  for (const Command* c : list) {
    if ((c->needs & kNeedsMarker) && marker_present(inputs.marker)) {
      report.lines.push_back({c, true, std::string(c->blocked_notice) + path_utf8(inputs.marker)});
      continue;
    }
    const Workbook* workbook = inputs.workbook;
    if ((c->needs & kNeedsWorkbook) && !workbook) {
      if (!read) read.emplace(load_workbook(inputs.workbook_path));
      workbook = &*read;
    }
    if (workbook) workbook->require_sheets(c->sheets);
    c->render(inputs, workbook, batch);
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
