#include "core/commands.h"

#include <algorithm>

#include "core/column/drilling_workbook.h"
#include "core/column/workbook_commands.h"
#include "core/error.h"
#include "core/exchange/output_folder.h"

namespace zelmar {
namespace {

DrillingWorkbook& workbook_of(const CommandInputs& in) {
  if (!in.workbook) throw Error("没有指定钻孔工作簿");
  return *in.workbook;
}

constexpr ExchangeFile kLinesFiles[] = {files::kRunLines, files::kLayerLines, files::kSampleLines};
constexpr ExchangeFile kRunsFiles[] = {files::kRunPoints};
constexpr ExchangeFile kLayersFiles[] = {files::kLayerPoints};
constexpr ExchangeFile kSamplesFiles[] = {files::kSamplePoints};
constexpr ExchangeFile kFrameFiles[] = {files::kFramePoints, files::kFrameLines};
constexpr ExchangeFile kSignOffFiles[] = {files::kSignOffPoints, files::kSignOffLines};
constexpr ExchangeFile kDepthTableFiles[] = {files::kDepthTablePoints, files::kDepthTableLines};

const Command kCommands[] = {
    {"lines", "shengchengxianwenjian", "生成线文件", "线文件生成完毕", "", kLinesFiles,
     [](const CommandInputs& in, OutputBatch& b) {
       render_interval_lines(workbook_of(in), b);
       return true;
     }},
    {"runs", "huicidianwenjian", "回次点文件", "回次点文件生成完毕", "回次点文件未生成：存在锁定文件 ", kRunsFiles,
     [](const CommandInputs& in, OutputBatch& b) { return render_run_annotations(workbook_of(in), in.marker, b); }},
    {"layers", "fenchengdianwenjian", "分层点文件", "分层点文件生成完毕", "", kLayersFiles,
     [](const CommandInputs& in, OutputBatch& b) {
       render_layer_annotations(workbook_of(in), b);
       return true;
     }},
    {"samples", "yangpindianwenjian", "样品点文件", "样品点生成完毕", "样品点文件未生成：存在锁定文件 ", kSamplesFiles,
     [](const CommandInputs& in, OutputBatch& b) { return render_sample_annotations(workbook_of(in), in.marker, b); }},
    {"frame", "shengchengtukuang", "生成图框", "图框生成完毕", "", kFrameFiles,
     [](const CommandInputs& in, OutputBatch& b) {
       render_frame(in.frame, b);
       return true;
     }},
    {"signoff", "shengchengzerenbiao", "生成责任表", "责任表生成完毕", "", kSignOffFiles,
     [](const CommandInputs& in, OutputBatch& b) {
       render_sign_off(in.sign_off, b);
       return true;
     }},
    {"depth-tables", "kongshengbiao", "生成孔深/弯曲度表", "孔深及弯曲度表生成完毕", "", kDepthTableFiles,
     [](const CommandInputs& in, OutputBatch& b) {
       render_depth_tables(in.depth_tables, b);
       return true;
     }},
};

}  // namespace

std::span<const Command> commands() { return kCommands; }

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
  for (const Command* c : list) {
    const bool written = c->render(inputs, batch);
    report.lines.push_back({c, !written,
                            written ? std::string(c->completion)
                                    : std::string(c->blocked_notice) + path_utf8(inputs.marker)});
  }
  folder.commit(batch.files());
  return report;
}

RunReport run_command(const Command& command, const CommandInputs& inputs, OutputFolder& folder) {
  const Command* list[] = {&command};
  return run_commands(list, inputs, folder);
}

}  // namespace zelmar
