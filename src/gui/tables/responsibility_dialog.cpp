#include "gui/shell/command_dialog.h"

#include <array>
#include <tuple>

#include "core/commands.h"

namespace zelmar::gui {
namespace {

/// Text1 to Text22: the company line, the title line, then the five rows of four cells, each
/// a label and its value. They are empty here and start with the defaults of SignOffBlock.
constexpr int kCellCount = static_cast<int>(std::tuple_size_v<decltype(SignOffBlock::cells)>);
constexpr int kCellLeft[] = {240, 1440, 2640, 3840};
constexpr int kRowTop[] = {1080, 1440, 1800, 2160, 2520};
constexpr int kDepthBox = 23;

constexpr auto kControls = [] {
  std::array<ControlRow, 27> rows{};
  std::size_t i = 0;
  rows[i++] = {Kind::Frame, 1, "标准责任表", {120, 120, 5295, 3015}, 0, kPlain, 14.25};
  rows[i++] = {Kind::TextBox, 1, "", {240, 360, 4815, 375}, 1, kCentred, 14.25};
  rows[i++] = {Kind::TextBox, 2, "", {240, 720, 4815, 375}, 1, kCentred, 12};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 4; ++c) {
      const int n = 3 + 4 * r + c;
      rows[i++] = {Kind::TextBox, n, "", {kCellLeft[c], kRowTop[r], 1215, 375}, 1, kCentred, 12};
    }
  }
  rows[i++] = {Kind::TextBox, 24, "终孔孔深：", {240, 3300, 1095, 270}, 0,
               kReadOnly | kBorderless | kScrollBarColour};
  rows[i++] = {Kind::TextBox, kDepthBox, "", {1440, 3285, 1215, 300}};
  rows[i++] = {Kind::Button, 3, "生成责任表", {3480, 3240, 1695, 375}};
  rows[i++] = {Kind::Button, 4, "恢复默认", {3480, 3705, 1695, 375}};
  if (i != rows.size()) throw "every row of the array must be filled";
  return rows;
}();

constexpr FormSpec kForm{"Form1", "生成责任表", 5535, 4245, kControls};

constexpr DialogLayout kDialog{kForm, 3, kNeedsSignOff, 0, nullptr, nullptr, 4};

}  // namespace

const DialogLayout& responsibility_dialog() { return kDialog; }

}  // namespace zelmar::gui
