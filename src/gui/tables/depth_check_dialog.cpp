#include "gui/shell/command_dialog.h"

#include <QLabel>

#include <array>
#include <optional>

#include "core/base/path_text.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "core/sheets/survey_sheets.h"
#include "core/hole/hole_sheet.h"

namespace zelmar::gui {
namespace {

/// One row of a grid: its label and ten value cells (null: empty).
struct GridRow {
  std::string_view label;
  std::array<const char*, 10> values;
};

constexpr GridRow kDepthChecks[] = {
    {"检 查 次 序", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    {"记录孔深（m）", {"50.03", "100.02", "150.03", "200.01", "250.05", "300.02", "350.03"}},
    {"验证孔深（m）", {"49.99", "100.01", "150.03", "200.01", "250.01", "300.01", "349.98"}},
    {"误  差  （m）", {"0.01", "-0.01", "0", "-0.01", "-0.01", "-0.01", "0.02"}},
};

constexpr GridRow kDeviations[] = {
    {"测 量 次 序", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    {"孔 深 （米）", {"50.03", "100.02", "150.03", "200.02", "250.05", "300.02", "350.03"}},
    {"倾 角 （度）", {"88.5", "88.3", "88", "87.6", "87.2", "86.9", "86.5"}},
    {"方位角（度）", {"11.5", "11.5", "11", "12.5", "12", "12.5", "11"}},
};

constexpr std::string_view kMethodLabel = "测 量 方 法";
constexpr std::string_view kMethod = "孔斜测量所用仪器为：XJL-42小口径罗盘仪";

constexpr int kValueLeft[] = {2640, 3480, 4320, 5160, 6000, 6840, 7680, 8520, 9360, 10320};
constexpr int kValueWidth[] = {855, 855, 855, 855, 855, 855, 855, 855, 975, 855};
constexpr int kFirstRow = 360;
constexpr int kRowPitch = 360;
constexpr int kCellHeight = 375;
constexpr int kDepthBox = 93;
constexpr int kNoticeLabel = 1;

constexpr Twips cell(int left, int row, int width) { return {left, kFirstRow + row * kRowPitch, width, kCellHeight}; }

/// Builds the rows of one frame: the narrow title cell down the left side (its characters one
/// to a line), then each row's label and values. Cells are numbered on from `n`. The title, the
/// labels and the first row (the survey's numbers) take no focus; the other rows' sample values
/// are grey examples in empty boxes.
template <std::size_t N, std::size_t R>
constexpr void add_grid(std::array<ControlRow, N>& rows, std::size_t& i, int& n, int frame,
                        std::string_view title, const GridRow (&grid)[R], int row_count) {
  rows[i++] = {Kind::TextArea, n++, title, {360, kFirstRow, 615, (row_count - 1) * kRowPitch + kCellHeight},
               frame, kCentred | kReadOnly};
  for (std::size_t r = 0; r < R; ++r) {
    const int row = static_cast<int>(r);
    rows[i++] = {Kind::TextBox, n++, grid[r].label, cell(960, row, 1695), frame, kReadOnly, 12};
    for (std::size_t c = 0; c < 10; ++c) {
      const std::string_view value = grid[r].values[c] ? grid[r].values[c] : "";
      rows[i++] = {Kind::TextBox, n++, value, cell(kValueLeft[c], row, kValueWidth[c]), frame,
                   kCentred | (r == 0 ? kReadOnly : kPlaceholder)};
    }
  }
}

constexpr auto kControls = [] {
  std::array<ControlRow, 98> rows{};
  std::size_t i = 0;
  int n = 1;
  rows[i++] = {Kind::Frame, 1, "孔深检查表", {120, 120, 11565, 1935}};
  add_grid(rows, i, n, 1, "孔\n深\n检\n查", kDepthChecks, 4);
  rows[i++] = {Kind::Frame, 2, "弯曲度测量表", {120, 2160, 11565, 2295}};
  add_grid(rows, i, n, 2, "弯\n曲\n度\n测\n量", kDeviations, 5);
  rows[i++] = {Kind::TextBox, n++, kMethodLabel, cell(960, 4, 1695), 2, kReadOnly, 12};
  rows[i++] = {Kind::TextBox, n++, kMethod, cell(2640, 4, 11175 - 2640), 2, kCentred | kPlaceholder, 10.5};
  rows[i++] = {Kind::Button, 1, "生成孔深和弯曲度表", {4560, 4620, 2295, 375}};
  rows[i++] = {Kind::Button, 2, "恢复默认", {8520, 4620, 1335, 375}};
  rows[i++] = {Kind::TextBox, kDepthBox, "", {7080, 4665, 1215, 285}};  // DepthTables' default
  rows[i++] = {Kind::Label, kNoticeLabel, "", {120, 5100, 11565, 480}};  // where the values come from
  if (i != rows.size()) throw "every row of the array must be filled";
  return rows;
}();

constexpr FormSpec kForm{"Form4", "生成孔深/弯曲度表", 11805, 5655, kControls};

// The value boxes of the grids' rows that hold values: Text(first + 11 × row + column).
constexpr int kCheckValues = 3;       // Frame1: row 1 is 记录孔深, 2 验证孔深, 3 误差
constexpr int kDeviationValues = 48;  // Frame2: row 1 is 孔深, 2 倾角, 3 方位角
constexpr int kMethodBox = 92;

void show_grid(QWidget& dialog, const SurveyGrid& grid) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) {
      const auto& check = grid.checks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const auto& deviation = grid.deviations[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      set_text(&dialog, kCheckValues + 11 * (r + 1) + c, qstring(check));
      set_text(&dialog, kDeviationValues + 11 * (r + 1) + c, qstring(deviation));
    }
  set_text(&dialog, kMethodBox, qstring(grid.method));
}

/// The workbook's survey sheets into the grids; without them what was typed into the grids
/// before (`start`), else nothing over the grey examples. The notice says where the values come
/// from and that the examples are not written.
void prepare(QWidget& dialog, const std::filesystem::path& workbook, const HoleRead& read, const CommandInputs& start) {
  std::optional<SurveySheets> survey;
  std::string failure = read.failure;
  try {
    if (read.workbook) {
      const auto own = workbook_depth(*read.workbook);
      survey = read_survey_sheets(*read.workbook,
                                  survey_depth_limit(start.depth_tables.depth, own ? own->depth : std::string()),
                                  throwing_sink(*read.workbook));
    }
  } catch (const Error& e) {
    failure = e.what();
  }
  auto* notice = dialog.findChild<QLabel*>(control_name(Kind::Label, kNoticeLabel));
  Q_ASSERT(notice);
  notice->setWordWrap(true);
  if (survey) {
    show_grid(dialog, survey->grid);
    notice->setText(qstring("表中数值取自钻孔工作簿 " + path_utf8(workbook) + " 的测量工作表，生成时一并写入（可先修改）"));
    return;
  }
  if (start.depth_tables.grid) show_grid(dialog, *start.depth_tables.grid);
  notice->setText(qstring(
      (failure.empty() ? std::string() : failure + "。") +
      "灰色数值为示例，不写入图件；在表中填写的数值写入" + std::string(files::kSurveyValues.name) +
      "。也可在钻孔工作簿中加工作表“" +
      std::string(kCheckSheetNames[0]) + "”（记录孔深、验证孔深、误差）和“" + std::string(kDeviationSheetNames[0]) +
      "”（孔深、倾角、方位角、测量方法），打开本窗口时其数值即填入表格"));
}

/// The grids as typed: written when any cell holds something.
void collect(const QWidget& dialog, CommandInputs& inputs) {
  SurveyGrid grid;
  bool any = false;
  const auto take = [&](int box) {
    std::string text = text_of(&dialog, box).toStdString();
    any = any || !text.empty();
    return text;
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) {
      grid.checks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = take(kCheckValues + 11 * (r + 1) + c);
      grid.deviations[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = take(kDeviationValues + 11 * (r + 1) + c);
    }
  grid.method = take(kMethodBox);
  if (!any) return;
  fill_check_errors(grid);  // an error left empty is the difference of the two depths
  inputs.depth_tables.grid = std::move(grid);
}

/// The value box of a grid's key (survey_grid_key), where an error in it puts the focus.
int box_of(const std::string& key) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) {
      const auto row = static_cast<std::size_t>(r + 1), column = static_cast<std::size_t>(c + 1);
      if (key == survey_grid_key(false, row, column)) return kCheckValues + 11 * (r + 1) + c;
      if (key == survey_grid_key(true, row, column)) return kDeviationValues + 11 * (r + 1) + c;
    }
  return 0;
}

constexpr DialogLayout kDialog{kForm, 1, kNeedsSurveyTables, 0, prepare, collect, 2, box_of};

}  // namespace

const DialogLayout& depth_check_dialog() { return kDialog; }

}  // namespace zelmar::gui
