#include "core/column/band_layout.h"

#include <algorithm>
#include <cmath>

#include "core/base/numbers.h"
#include "core/column/cell_rules.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"
#include "core/exchange/output_batch.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

/// A band as its notices name it, and the column whose left rule its leaders start from.
struct BandNames {
  Band band;
  const char* name;
  int first;
  int last;
  int leader_column;
};
constexpr BandNames kBands[] = {
    {Band::Runs, "回次", 1, 6, 1},
    {Band::Layers, "分层", 7, 11, 7},
    {Band::Samples, "样品", 15, 27, 15},
};

const BandNames& names_of(Band band) {
  return *std::find_if(std::begin(kBands), std::end(kBands), [&](const BandNames& b) { return b.band == band; });
}

/// A leader stops this far before its text.
constexpr double kLeaderGap = 0.5;
constexpr double kLeaderPen = 0.1;

/// The most stretches of rows left out a notice names one by one (the rows of a stretch in a
/// row as one): a column of a hundred thousand short runs would else be said in a megabyte.
constexpr std::size_t kNamedStretches = 30;

/// The workbook columns whose cells make a row's texts.
std::vector<int> text_columns(Band band, const ResolvedColumns* columns) {
  const SheetKind kind = sheet_of(band);
  std::vector<int> out;
  for (const ChartColumn& c : chart_columns())
    if (c.band == band && c.figure && schema_row(kind, c.figure->source).column != 0)
      out.push_back(column_of(kind, c.figure->source));
  if (band == Band::Samples && columns) {
    for (Role role : {Role::OreBody, Role::Analysis})
      if (const FoundColumn* f = columns->find(SheetKind::Samples, role)) out.push_back(f->column);
    for (const FoundColumn& f : columns->grades()) out.push_back(f.column);
  }
  return out;
}

}  // namespace

BandLayout::BandLayout(Band band, const Workbook& workbook, const ResolvedColumns* columns, const DepthScale& scale,
                       double final_depth)
    : band_(band), workbook_(workbook), scale_(scale), final_depth_(final_depth) {
  const SheetKind kind = sheet_of(band);
  const int sheet = static_cast<int>(kind);
  const int depth_column = column_of(kind, Role::To);
  const std::vector<int> texts = text_columns(band, columns);
  const FoundColumn* ore_body =
      band == Band::Samples && columns ? columns->find(SheetKind::Samples, Role::OreBody) : nullptr;
  first_row_ = workbook.sheet(sheet).first_data_row();
  const int last = workbook.sheet(sheet).last_row();
  for (int row = first_row_; row <= last; ++row) {
    const CellValue depth_cell = workbook.cell(sheet, row, depth_column);
    const auto depth = cell_problem(depth_cell).empty() ? cell_depth(depth_cell) : std::nullopt;
    const bool readable = depth && std::isfinite(*depth);
    depths_.push_back(readable ? *depth : 0);
    has_texts_.push_back(readable && std::any_of(texts.begin(), texts.end(), [&](int column) {
                           return !workbook.cell(sheet, row, column).is_empty();
                         }));
    required_.push_back(ore_body && !workbook.cell(sheet, row, ore_body->column).is_empty());
  }
  fit_ = fit_at(scale);
}

ColumnFit BandLayout::fit_at(const DepthScale& scale) const {
  std::vector<RowBox> boxes;
  ColumnLimits limits{0, scale.y(final_depth_)};
  for (std::size_t i = 0; i < depths_.size(); ++i) {
    if (!has_texts_[i]) continue;
    const double foot = scale.y(depths_[i]);
    boxes.push_back({foot, kStandardTextHeight, i});
    limits.bottom = std::min(limits.bottom, foot);
  }
  return fit_column(boxes, limits, required_);
}

double BandLayout::shift(int row) const {
  const auto i = static_cast<std::size_t>(row - first_row_);
  return row >= first_row_ && i < fit_.shift.size() ? fit_.shift[i] : 0;
}

bool BandLayout::left_out(int row) const {
  const auto i = static_cast<std::size_t>(row - first_row_);
  return row >= first_row_ && i < fit_.left_out.size() && fit_.left_out[i];
}

double BandLayout::depth_y(int row) const { return scale_.y(depths_[static_cast<std::size_t>(row - first_row_)]); }

std::string BandLayout::notice() const {
  if (!fit_.shrunk()) return {};
  const BandNames& names = names_of(band_);
  const int sheet = static_cast<int>(sheet_of(band_));
  std::string text = std::string(names.name) + "（第" + std::to_string(names.first) + "至" +
                     std::to_string(names.last) + "栏）的文字按 " + std::string(scale_.label) + " 排得过密：字高由 " +
                     format_double(kStandardTextHeight) + " 毫米缩为 " + format_double(fit_.height) + " 毫米";
  if (!fit_.any_left_out()) return text;
  // the rows left out, rows in a row as one: "第3个工作表第57行（318.40 m）、第60行至第62行（…）"
  std::string list;
  std::size_t stretches = 0, count = 0;
  for (std::size_t i = 0; i < fit_.left_out.size();) {
    if (!fit_.left_out[i]) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < fit_.left_out.size() && fit_.left_out[j + 1]) ++j;
    count += j - i + 1;
    if (stretches++ < kNamedStretches) {
      const int from = first_row_ + static_cast<int>(i), to = first_row_ + static_cast<int>(j);
      std::string rows = stretches == 1 ? row_place(workbook_, sheet, from) : row_named(workbook_, sheet, from);
      std::string depths = format_fixed(depths_[i], 2);
      if (to > from) {
        rows += "至" + row_named(workbook_, sheet, to);
        depths += "–" + format_fixed(depths_[j], 2);
      }
      list += (stretches == 1 ? "" : "、") + rows + "（" + depths + " m）";
    }
    i = j + 1;
  }
  if (stretches > kNamedStretches) list += "……";
  text += "仍放不下，略去 " + std::to_string(count) + " 行：" + list;
  // the scale at which all would be written: the nearest larger one
  std::string advice = "；即使按 1:100 也写不下全部";
  for (auto it = depth_scales().rbegin(); it != depth_scales().rend(); ++it) {
    if (it->denominator >= scale_.denominator) continue;
    if (!fit_at(*it).any_left_out()) {
      advice = "；按 " + std::string(it->label) + " 可全部写下";
      break;
    }
  }
  return text + advice;
}

void render_leaders(const Workbook& workbook, const ResolvedColumns& columns, const DepthScale& scale,
                    double final_depth, OutputBatch& batch) {
  ExchangeWriter writer(batch);
  writer.open(files::kLeaders);
  for (const BandNames& names : kBands) {
    const BandLayout layout(names.band, workbook, &columns, scale, final_depth);
    const ChartColumn& column = chart_column(names.leader_column);
    const double x1 = column.left, x2 = column.figure->x - kLeaderGap;
    for (int row = layout.first_row(); row <= layout.last_row(); ++row) {
      const double shift = layout.shift(row);
      if (shift == 0 || layout.left_out(row)) continue;
      const double y1 = layout.depth_y(row), y2 = y1 + shift + layout.height() / 2;
      writer.write_segment(ExchangeValue::real(kLeaderPen), coordinate(x1), coordinate(y1), coordinate(x2),
                           coordinate(y2), coordinate(std::hypot(x2 - x1, y2 - y1)));
    }
    if (std::string notice = layout.notice(); !notice.empty()) batch.add_notice(std::move(notice));
  }
  writer.close();
}

}  // namespace zelmar
