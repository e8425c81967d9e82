#include "core/input_fields.h"

#include <array>

#include "core/commands.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

template <std::string HoleHeader::*field>
std::string& frame(CommandInputs& in) {
  return in.frame.*field;
}

template <int n>
std::string& sign_off(CommandInputs& in) {
  return in.sign_off.cell(n);
}

template <int n>
std::string& analysis(CommandInputs& in) {
  return in.frame.analyses[n - 1];
}

std::string& frame_depth(CommandInputs& in) { return in.frame.depth; }
std::string& sign_off_depth(CommandInputs& in) { return in.sign_off.depth; }
std::string& tables_depth(CommandInputs& in) { return in.depth_tables.depth; }

// The sign-off block's cells: the company line, the title line, then five rows of a label and
// its value twice. The labels have no option of their own; --cell sets any cell.
#define ZELMAR_CELL(n, option, label, hole) {kNeedsSignOff, option, label, &sign_off<n>, n, hole}
constexpr std::string_view kTitle = "标题", kTitleAlias = "矿区名称及钻孔编号";
// clang-format off
constexpr InputField kFields[] = {
    {kNeedsFrame, "--title", "柱状图标题", &frame<&HoleHeader::title>, 0, kTitle, kTitleAlias},
    {kNeedsFrame, "--start-date", "开孔日期", &frame<&HoleHeader::start_date>, 0, "开孔日期"},
    {kNeedsFrame, "--end-date", "终孔日期", &frame<&HoleHeader::end_date>, 0, "终孔日期"},
    {kNeedsFrame, "--azimuth", "钻孔方位角", &frame<&HoleHeader::azimuth>, 0, "方位角"},
    {kNeedsFrame, "--dip", "钻孔倾角", &frame<&HoleHeader::dip>, 0, "倾角"},
    {kNeedsFrame, "--x", "孔口坐标 X", &frame<&HoleHeader::x>, 0, "X"},
    {kNeedsFrame, "--y", "孔口坐标 Y", &frame<&HoleHeader::y>, 0, "Y"},
    {kNeedsFrame, "--h", "孔口坐标 H", &frame<&HoleHeader::h>, 0, "H"},
    ZELMAR_CELL(1, "--company", "公司名称", "公司"),
    {kNeedsSignOff, "--title", "柱状图标题", &sign_off<2>, 2, kTitle, kTitleAlias},
    ZELMAR_CELL(3, "", "标签", ""),  ZELMAR_CELL(4, "--compiler", "拟编", "拟编"),
    ZELMAR_CELL(5, "", "标签", ""),  ZELMAR_CELL(6, "--source", "资料来源", "资料来源"),
    ZELMAR_CELL(7, "", "标签", ""),  ZELMAR_CELL(8, "--reviewer", "审核", "审核"),
    ZELMAR_CELL(9, "", "标签", ""),  ZELMAR_CELL(10, "--scale-text", "比例尺", kScaleLabel),
    ZELMAR_CELL(11, "", "标签", ""), ZELMAR_CELL(12, "--leader", "项目负责", "项目负责"),
    ZELMAR_CELL(13, "", "标签", ""), ZELMAR_CELL(14, "--date", "日期", "日期"),
    ZELMAR_CELL(15, "", "标签", ""), ZELMAR_CELL(16, "--chief-engineer", "总工程师", "总工程师"),
    ZELMAR_CELL(17, "", "标签", ""), ZELMAR_CELL(18, "--sheet-no", "图号", "图号"),
    ZELMAR_CELL(19, "", "标签", ""), ZELMAR_CELL(20, "--manager", "总经理", "总经理"),
    ZELMAR_CELL(21, "", "标签", ""), ZELMAR_CELL(22, "--serial-no", "顺序号", "顺序号"),
    {kNeedsFrame, "--depth", "终孔孔深（米）", &frame_depth, 0, kDepthLabel},
    {kNeedsSignOff, "--depth", "终孔孔深（米）", &sign_off_depth, 0, kDepthLabel},
    {kNeedsSurveyTables, "--depth", "终孔孔深（米）", &tables_depth, 0, kDepthLabel},
    // the grade headings of columns 23 to 27: the dialog's boxes, and --analyses for all five
    {kNeedsFrame, "", "分析项目1", &analysis<1>, 1},
    {kNeedsFrame, "", "分析项目2", &analysis<2>, 2},
    {kNeedsFrame, "", "分析项目3", &analysis<3>, 3},
    {kNeedsFrame, "", "分析项目4", &analysis<4>, 4},
    {kNeedsFrame, "", "分析项目5", &analysis<5>, 5},
};
// clang-format on
#undef ZELMAR_CELL

}  // namespace

std::span<const InputField> input_fields() { return kFields; }

std::string field_default(const InputField& field) {
  CommandInputs defaults;
  return field.member(defaults);
}

bool is_hole_label(std::string_view label) {
  if (is_hole_id_heading(label)) return true;
  for (const InputField& f : kFields)
    if (f.takes(label)) return true;
  return false;
}

std::string field_key(const InputField& field) {
  if (field.option.empty()) return (field.needs & kNeedsSignOff ? "cell" : "analysis") + std::to_string(field.cell);
  return std::string(field.option.substr(field.option.find_first_not_of('-')));
}

std::string field_title(const InputField& f) {
  const char* group = f.needs & kNeedsFrame ? "图框：" : f.needs & kNeedsSignOff ? "责任表：" : "孔深及弯曲度表：";
  return group + std::string(f.label) + (f.cell ? "（Text" + std::to_string(f.cell) + "）" : "");
}

}  // namespace zelmar
