#include <optional>
#include <string>

#include "core/base/utf8.h"
#include "core/chart/text_width.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"
#include "core/base/numbers.h"
#include "core/tables/chart_blocks.h"
#include "core/base/error.h"
#include "core/tables/survey_rules.h"

namespace zelmar {
namespace {

/// One of the two grids under the chart, in units from the left of the frame and below y_E.
struct GridLayout {
  std::string_view title;     // down the narrow cell, one character a line
  double left;                // the narrow cell, 10 wide
  double label_left;          // the row labels, 23 wide
  double values_left;         // ten columns, 15 wide each
  double top;                 // below y_E
  double row_height;
  std::string_view labels[5];
};

constexpr double kValueWidth = 15;
constexpr double kCharSize = 3;

constexpr GridLayout kChecks{"孔深检查", 0, 10, 33, 26, 10,
                             {"检 查 次 序", "记录孔深（m）", "验证孔深（m）", "误  差  （m）", ""}};
constexpr GridLayout kDeviations{"弯曲度测量", 207, 217, 240, 26, 8,
                                 {"测 量 次 序", "孔 深 （米）", "倾 角 （度）", "方位角（度）", "测 量 方 法"}};

class GridWriter {
 public:
  GridWriter(ExchangeWriter& writer, double y_e) : writer_(writer), y_e_(y_e) {}

  /// A text centred in the cell from x `left` to `right`, row `row` of the grid.
  void centred(const GridLayout& g, int row, double left, double right, const std::string& text) {
    if (text.empty()) return;
    const double x = (left + right) / 2 - text_width(text, kCharSize) / 2;
    const double middle = g.top + g.row_height * (row + 0.5);
    writer_.write_annotation(annotation(ExchangeValue::real(x), ExchangeValue::real(y_e_ - middle - kCharSize / 2), 1,
                                        ExchangeValue::text(text)));
  }

  /// The grid's title down its narrow cell, centred in it.
  void title(const GridLayout& g, int rows) {
    int count = 0;
    for (std::size_t i = 0; i < g.title.size(); ++count) next_code_point(g.title, i);
    const double height = g.row_height * rows;
    const double spacing = count > 1 ? std::min(3.0, (height - 4 - count * kCharSize) / (count - 1)) : 0;
    const double top = g.top + (height - (count * kCharSize + (count - 1) * spacing)) / 2;
    writer_.write_annotation(annotation(ExchangeValue::real(g.left + (10 - kCharSize) / 2),
                                        ExchangeValue::real(y_e_ - top), 1, ExchangeValue::text(std::string(g.title)),
                                        {whole_or_real(kCharSize), whole_or_real(kCharSize), whole_or_real(spacing), 1}));
  }

  void rows(const GridLayout& g, const std::array<std::array<std::string, 10>, 3>& values) {
    for (int r = 0; r < 4; ++r) centred(g, r, g.label_left, g.values_left, std::string(g.labels[r]));
    for (int c = 0; c < 10; ++c) {
      const double left = g.values_left + kValueWidth * c;
      centred(g, 0, left, left + kValueWidth, std::to_string(c + 1));
      for (int r = 0; r < 3; ++r)
        centred(g, r + 1, left, left + kValueWidth, values[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
  }

 private:
  ExchangeWriter& writer_;
  double y_e_;
};

}  // namespace

void write_survey_grid(const SurveyGrid& grid, double y_e, OutputBatch& batch) {
  ExchangeWriter writer(batch);
  writer.open(files::kSurveyValues);
  GridWriter cells(writer, y_e);
  cells.title(kChecks, 4);
  cells.rows(kChecks, grid.checks);
  cells.title(kDeviations, 5);
  cells.rows(kDeviations, grid.deviations);
  cells.centred(kDeviations, 4, kDeviations.label_left, kDeviations.values_left, std::string(kDeviations.labels[4]));
  cells.centred(kDeviations, 4, kDeviations.values_left, kDeviations.values_left + 10 * kValueWidth, grid.method);
  writer.close();
}

void fill_check_errors(SurveyGrid& grid) {
  for (std::size_t c = 0; c < grid.checks[2].size(); ++c) {
    if (!grid.checks[2][c].empty()) continue;
    const auto recorded = read_decimal(grid.checks[0][c]);
    const auto verified = read_decimal(grid.checks[1][c]);
    if (recorded && verified) grid.checks[2][c] = format_fixed(*recorded - *verified, 2);
  }
}

namespace {

/// One of the two grids as messages name its columns: "弯曲度测量表第3次测量".
struct GridName {
  bool deviations;
  std::string_view table;
  std::string_view act;
};
constexpr GridName kCheckGrid{false, "孔深检查表", "检查"};
constexpr GridName kDeviationGrid{true, "弯曲度测量表", "测量"};

/// A given value of row `row` of the grid as the survey rules take it; nothing for an empty
/// one. One that is no number, or that the rules refuse, throws Error at its column
/// ("弯曲度测量表第3次测量：…"), placed at its key.
std::optional<double> grid_value(std::string& text, const GridName& grid, std::size_t row, std::size_t column,
                                 SurveyQuantity quantity, std::string_view name, const SurveyContext& context) {
  if (text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  const std::string place =
      std::string(grid.table) + "第" + std::to_string(column + 1) + "次" + std::string(grid.act) + "：";
  const ErrorPlace at = ErrorPlace::of_field(survey_grid_key(grid.deviations, row + 1, column + 1));
  const auto value = read_decimal(text);
  if (!value) throw Error(place + std::string(name) + " “" + text + "” 不是数字", at);
  const SurveyRuling ruling = rule_survey_value(quantity, *value, context, name);
  if (ruling.refused()) throw Error(place + ruling.message, at);
  if (ruling.value != *value) text = format_double(ruling.value);
  return ruling.value;
}

}  // namespace

std::string survey_grid_key(bool deviations, std::size_t row, std::size_t column) {
  return std::string(deviations ? "grid.deviation." : "grid.check.") + std::to_string(row) + "." +
         std::to_string(column);
}

SurveyGrid checked_survey_grid(SurveyGrid grid, double final_depth) {
  for (std::size_t c = 0; c < grid.checks[0].size(); ++c) {
    grid_value(grid.checks[0][c], kCheckGrid, 0, c, SurveyQuantity::Depth, "记录孔深", {});
    grid_value(grid.checks[1][c], kCheckGrid, 1, c, SurveyQuantity::Depth, "验证孔深", {});
  }
  std::optional<double> previous;
  for (std::size_t c = 0; c < grid.deviations[0].size(); ++c) {
    if (const auto depth = grid_value(grid.deviations[0][c], kDeviationGrid, 0, c, SurveyQuantity::Depth, "孔深",
                                      {previous, final_depth}))
      previous = depth;
    grid_value(grid.deviations[1][c], kDeviationGrid, 1, c, SurveyQuantity::Dip, "倾角", {});
    grid_value(grid.deviations[2][c], kDeviationGrid, 2, c, SurveyQuantity::Azimuth, "方位角", {});
  }
  return grid;
}

}  // namespace zelmar
