#include <string>

#include "core/base/utf8.h"
#include "core/chart/text_width.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"
#include "core/base/numbers.h"
#include "core/tables/chart_blocks.h"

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

}  // namespace zelmar
