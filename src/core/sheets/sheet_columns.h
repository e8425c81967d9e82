#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/chart/depth_scale.h"
#include "core/sheets/sheet_table.h"

namespace zelmar {

class OutputBatch;
class ResolvedColumns;
class Workbook;

/// Columns 14 and 28 to 32, drawn from the sheets found by name and from the columns 备注 of
/// sheet 1 and 富水性 of sheet 2. Each column has a reader, which hands every doubtful cell to the
/// sink (the commands throw the first error, the check lists them all), and a command that
/// writes its files from what the reader gives. Depths are checked against the final depth.

// ---- 14: 标志面夹角
struct AngleMark {
  int row;
  double depth;
  std::string plane;  // as the sheet says it, or its short form ("节理面" → "节理"); empty for none
  std::string angle;  // "35°"
};
/// The short form a log writes a marker plane by ("层理面" → "层理", "断裂面" → "断层"); any other
/// name as it is.
std::string plane_short_form(std::string_view name);
/// An angle that is no number or lies outside 0 … 90 goes to the sink.
std::vector<AngleMark> read_angles(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink);
/// "标志面夹角.wat" and "标志面夹角.wal": each angle with its plane in column 14 about its depth
/// (ticked_lines), in one line where that stands clear of the tick ("35°"), else the plane above
/// the depth and the angle below it; the tick at each depth.
void render_angles(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch);

// ---- 28: 标本
struct Specimen {
  int row;
  double depth;  // an interval's middle
  double top;
  double bottom;
  std::string number;
};
std::vector<Specimen> read_specimens(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink);
/// "标本.wat" and "标本.wal": each number in column 28 above its depth and the depth ("84.30")
/// below it (ticked_lines); the tick at each depth.
void render_specimens(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch);

// ---- 29: 钻孔结构
enum class PipeKind { Hole, Casing, CollarPipe };
struct Pipe {
  int row;
  double top;
  double bottom;
  double diameter;  // millimetres
  PipeKind kind;
  std::optional<double> seal = std::nullopt;  // the depth of a casing's or collar pipe's water seal (止水)
  bool pulled = false;                        // the casing or collar pipe was pulled out again (起拔)
};
/// A diameter that is none ("Φ110", "110", "110mm" are), an unknown 类型, two intervals of one
/// kind that overlap, a casing or collar pipe wider than the hole around it, a 止水 that is no
/// depth within its pipe (nor “是”, at the pipe's foot) and a 起拔 that is neither “是” nor “否”,
/// and either of them on a row of a drilled diameter, go to the sink.
std::vector<Pipe> read_structure(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink);
/// "钻孔结构.wal" and "钻孔结构.wat", the hole drawn schematically about x 450: each drilled
/// diameter as a step whose width is its rank among the hole's diameters (the widest 14 across,
/// each smaller one 3 narrower), its label at its top and its change's depth above its step;
/// each casing and collar pipe as heavy lines 1 outside the walls around it (dashed when it was
/// pulled), labelled with its diameter, "下入深度", its foot's depth, "止水" and "已起拔"; a water
/// seal as a hatched block between the wall and the pipe. Every label stands inside the bore,
/// clear of every line and of the others, and above the chart's bottom rule at `chart_depth`.
void render_structure(const Workbook& workbook, double final_depth, double chart_depth, const DepthScale& scale,
                      OutputBatch& batch);

// ---- 30: 简易水文
/// An observation at a depth: any of its values may be missing.
struct Observation {
  int row;
  double depth;
  std::optional<double> level;  // m below the collar
  std::optional<double> loss;   // flushing fluid consumption
  std::string event;
  std::optional<double> temperature;   // 水温, ℃
  std::optional<double> first_level;   // 初见水位, m below the collar
  std::optional<double> stable_level;  // 稳定水位
};
enum class WaterLoss { Partial, Total };  // 部分漏失, 全部漏失
/// An interval over which the flushing fluid was lost (a row with 自 and 至).
struct LossInterval {
  int row;
  double top;
  double bottom;
  WaterLoss kind;
};
struct Hydrology {
  std::vector<Observation> observations;  // in depth order; an interval's event at its top
  std::vector<LossInterval> losses;
};
/// A row at a depth is an observation, a row from 自 to 至 a water loss (and its event). Goes to
/// the sink: a level or consumption below 0, a 水温 outside 0 … 100, a 初见水位 or 稳定水位 below 0
/// or deeper than the hole, a loss on a row at a depth, an observed value on a row of an
/// interval, an interval without its loss or with one that is neither 部分漏失 nor 全部漏失, and
/// two losses that overlap.
Hydrology read_hydrology(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink);
/// The round maximum of a curve's scale: the least of 1, 2 and 5 × 10ⁿ not below `value`.
double round_maximum(double value);
/// "简易水文.wal" and "简易水文.wat": the water level (dashed, thicker pen, a "+" at each point)
/// and the consumption (solid, thinner pen, a square) as curves across column 30, each from 0 at
/// the left rule to its round maximum at the right one; in the heading area above the column
/// numbers a legend row for each: its line and mark, its name and its axis with a tick and a
/// value at each step. In the column: each loss as a bar along the left rule (部分漏失 hatched,
/// 全部漏失 solid) named at its top, 初见水位 ▽ and 稳定水位 ▼ at the level's depth with the level,
/// the 水温 and each event at its depth; the lines stop short of the texts.
void render_hydrology(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch);

// ---- 31: 岩层富水性, 封孔
struct Sealing {
  int row;
  double top;
  double bottom;
  std::string material;
};
std::vector<Sealing> read_sealing(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink);
/// The layers' water richness: text and interval (from the layer above's depth).
struct Richness {
  int row;
  double top;
  double bottom;
  std::string text;
};
std::vector<Richness> read_richness(const Workbook& workbook, const ResolvedColumns& columns,
                                    std::optional<double> final_depth, const IssueSink& sink);
/// "富水性封孔.wal" and "富水性封孔.wat": the richness in the middle of its layer in the left half
/// of column 31 (one character a line when it is wider than the half), each sealed interval
/// cross-hatched in the right half with its material at its top, the lines stopping short of the
/// material's characters.
void render_water(const Workbook& workbook, const ResolvedColumns& columns, double final_depth,
                  const DepthScale& scale, OutputBatch& batch);
bool has_water_data(const ResolvedColumns& columns);

// ---- 32: 备注
struct Remark {
  int sheet;
  int row;
  double depth;
  std::string text;
};
/// The sheet's remarks and the runs' (at their 自), in depth order.
std::vector<Remark> read_remarks(const Workbook& workbook, const ResolvedColumns& columns,
                                 std::optional<double> final_depth, const IssueSink& sink);
/// "备注.wat" and "备注.wal": each remark wrapped in column 32 as descriptions are, the first line 4
/// below its depth, never above the last line of the remark before nor below the chart's bottom
/// rule at `chart_depth` (the remarks at the foot of the hole stand above it). A remark moved
/// off its depth is indented and has a leader from its depth at the column's left rule to its
/// first line, every part of it left of the texts it passes.
void render_remarks(const Workbook& workbook, const ResolvedColumns& columns, double final_depth, double chart_depth,
                    const DepthScale& scale, OutputBatch& batch);
bool has_remark_data(const ResolvedColumns& columns);

}  // namespace zelmar
