#include "core/commands.h"
#include "gui/shell/command_dialog.h"

namespace zelmar::gui {
namespace {

/// The fields are empty here: they start with the core's defaults (see kFields). The depth
/// scale's choice box lies under the depth.
constexpr ControlRow kControls[] = {
    {Kind::Frame, 1, "生成图框", {120, 120, 5415, 4695}},
    {Kind::Frame, 2, "矿区名称及钻孔编号", {120, 240, 5055, 855}, 1},
    {Kind::TextBox, 1, "", {120, 360, 4815, 270}, 2},
    {Kind::Frame, 4, "施工日期及点位坐标", {120, 1200, 5055, 975}, 1},
    {Kind::TextBox, 11, "开孔日期：", {120, 240, 855, 270}, 4, kCaptionBox},
    {Kind::TextBox, 9, "", {960, 240, 1455, 270}, 4},
    {Kind::TextBox, 12, "终孔日期：", {2520, 240, 975, 270}, 4, kCaptionBox},
    {Kind::TextBox, 10, "", {3480, 240, 1455, 270}, 4},
    {Kind::TextBox, 13, "X：", {120, 600, 420, 270}, 4, kCaptionBox | kCentred},
    {Kind::TextBox, 14, "", {480, 600, 1215, 270}, 4},
    {Kind::TextBox, 15, "Y：", {1680, 600, 360, 270}, 4, kCaptionBox | kCentred},
    {Kind::TextBox, 16, "", {2040, 600, 1215, 270}, 4},
    {Kind::TextBox, 17, "H：", {3240, 600, 360, 270}, 4, kCaptionBox | kCentred},
    {Kind::TextBox, 18, "", {3720, 600, 1215, 270}, 4},
    {Kind::Frame, 3, "钻孔情况", {120, 2280, 5055, 1155}, 1},
    {Kind::TextBox, 8, "终孔孔深：", {120, 360, 975, 270}, 3, kCaptionBox},
    {Kind::TextBox, 3, "", {1080, 345, 975, 270}, 3},
    {Kind::TextBox, 6, "方位角", {2160, 360, 615, 270}, 3, kCaptionBox},
    {Kind::TextBox, 7, "", {2760, 360, 735, 270}, 3},
    {Kind::TextBox, 20, "倾角", {3600, 360, 495, 270}, 3, kCaptionBox},
    {Kind::TextBox, 21, "", {4080, 360, 855, 270}, 3},
    {Kind::TextBox, 22, "比例尺：", {120, 705, 975, 270}, 3, kCaptionBox},
    {Kind::ComboBox, 1, "", {1080, 675, 975, 330}, 3},
    {Kind::Frame, 5, "分析项目（第23–27栏）", {120, 3480, 5055, 615}, 1},
    {Kind::TextBox, 23, "", {120, 240, 900, 270}, 5},
    {Kind::TextBox, 24, "", {1110, 240, 900, 270}, 5},
    {Kind::TextBox, 25, "", {2100, 240, 900, 270}, 5},
    {Kind::TextBox, 26, "", {3090, 240, 900, 270}, 5},
    {Kind::TextBox, 27, "", {4080, 240, 855, 270}, 5},
    {Kind::Button, 1, "生成图框", {1800, 4200, 1695, 375}, 1},
    {Kind::Button, 2, "恢复默认", {3720, 4200, 1335, 375}, 1},
};

constexpr FormSpec kForm{"Form3", "生成图框", 5655, 4935, kControls};

constexpr DialogLayout kDialog{kForm, 1, kNeedsFrame, 1, nullptr, nullptr, 2};

}  // namespace

const DialogLayout& frame_dialog() { return kDialog; }

}  // namespace zelmar::gui
