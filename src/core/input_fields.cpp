#include "core/input_fields.h"

#include <array>

#include "core/commands.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

template <std::string HoleHeader::*field>
std::string& frame(ChartFields& in) {
  return in.frame.*field;
}

template <int n>
std::string& sign_off(ChartFields& in) {
  return in.sign_off.cell(n);
}

template <int n>
std::string& analysis(ChartFields& in) {
  return in.frame.analyses[n - 1];
}

std::string& frame_depth(ChartFields& in) { return in.frame.depth; }
std::string& sign_off_depth(ChartFields& in) { return in.sign_off.depth; }
std::string& tables_depth(ChartFields& in) { return in.depth_tables.depth; }

// The sign-off block's cells: the company line, the title line, then five rows of a label and
// its value twice. The labels have no option of their own; --cell sets any cell. Each dialog's
// boxes: the frame's (Form3), the sign-off block's (Form1: TextN holds cell N), the depth
// tables' (its depth in Text93).
constexpr std::string_view kTitle = "标题", kTitleAlias = "矿区名称及钻孔编号";
// clang-format off
constexpr InputField kFields[] = {
    {FieldKey::Title, kNeedsFrame, "--title", "title", 1, "柱状图标题", &frame<&HoleHeader::title>, 0, kTitle, kTitleAlias},
    {FieldKey::StartDate, kNeedsFrame, "--start-date", "start-date", 9, "开孔日期", &frame<&HoleHeader::start_date>, 0, "开孔日期"},
    {FieldKey::EndDate, kNeedsFrame, "--end-date", "end-date", 10, "终孔日期", &frame<&HoleHeader::end_date>, 0, "终孔日期"},
    {FieldKey::Azimuth, kNeedsFrame, "--azimuth", "azimuth", 7, "钻孔方位角", &frame<&HoleHeader::azimuth>, 0, "方位角"},
    {FieldKey::Dip, kNeedsFrame, "--dip", "dip", 21, "钻孔倾角", &frame<&HoleHeader::dip>, 0, "倾角"},
    {FieldKey::X, kNeedsFrame, "--x", "x", 14, "孔口坐标 X", &frame<&HoleHeader::x>, 0, "X"},
    {FieldKey::Y, kNeedsFrame, "--y", "y", 16, "孔口坐标 Y", &frame<&HoleHeader::y>, 0, "Y"},
    {FieldKey::H, kNeedsFrame, "--h", "h", 18, "孔口坐标 H", &frame<&HoleHeader::h>, 0, "H"},
    {FieldKey::Company, kNeedsSignOff, "--company", "company", 1, "公司名称", &sign_off<1>, 1, "公司"},
    {FieldKey::SignOffTitle, kNeedsSignOff, "--title", "title", 2, "柱状图标题", &sign_off<2>, 2, kTitle, kTitleAlias},
    {FieldKey::Cell3, kNeedsSignOff, "", "cell3", 3, "标签", &sign_off<3>, 3},
    {FieldKey::Compiler, kNeedsSignOff, "--compiler", "compiler", 4, "拟编", &sign_off<4>, 4, "拟编"},
    {FieldKey::Cell5, kNeedsSignOff, "", "cell5", 5, "标签", &sign_off<5>, 5},
    {FieldKey::Source, kNeedsSignOff, "--source", "source", 6, "资料来源", &sign_off<6>, 6, "资料来源"},
    {FieldKey::Cell7, kNeedsSignOff, "", "cell7", 7, "标签", &sign_off<7>, 7},
    {FieldKey::Reviewer, kNeedsSignOff, "--reviewer", "reviewer", 8, "审核", &sign_off<8>, 8, "审核"},
    {FieldKey::Cell9, kNeedsSignOff, "", "cell9", 9, "标签", &sign_off<9>, 9},
    {FieldKey::ScaleText, kNeedsSignOff, "--scale-text", "scale-text", 10, "比例尺", &sign_off<10>, 10, kScaleLabel},
    {FieldKey::Cell11, kNeedsSignOff, "", "cell11", 11, "标签", &sign_off<11>, 11},
    {FieldKey::Leader, kNeedsSignOff, "--leader", "leader", 12, "项目负责", &sign_off<12>, 12, "项目负责"},
    {FieldKey::Cell13, kNeedsSignOff, "", "cell13", 13, "标签", &sign_off<13>, 13},
    {FieldKey::Date, kNeedsSignOff, "--date", "date", 14, "日期", &sign_off<14>, 14, "日期"},
    {FieldKey::Cell15, kNeedsSignOff, "", "cell15", 15, "标签", &sign_off<15>, 15},
    {FieldKey::ChiefEngineer, kNeedsSignOff, "--chief-engineer", "chief-engineer", 16, "总工程师", &sign_off<16>, 16, "总工程师"},
    {FieldKey::Cell17, kNeedsSignOff, "", "cell17", 17, "标签", &sign_off<17>, 17},
    {FieldKey::SheetNo, kNeedsSignOff, "--sheet-no", "sheet-no", 18, "图号", &sign_off<18>, 18, "图号"},
    {FieldKey::Cell19, kNeedsSignOff, "", "cell19", 19, "标签", &sign_off<19>, 19},
    {FieldKey::Manager, kNeedsSignOff, "--manager", "manager", 20, "总经理", &sign_off<20>, 20, "总经理"},
    {FieldKey::Cell21, kNeedsSignOff, "", "cell21", 21, "标签", &sign_off<21>, 21},
    {FieldKey::SerialNo, kNeedsSignOff, "--serial-no", "serial-no", 22, "顺序号", &sign_off<22>, 22, "顺序号"},
    {FieldKey::FrameDepth, kNeedsFrame, "--depth", "depth", 3, "终孔孔深（米）", &frame_depth, 0, kDepthLabel},
    {FieldKey::SignOffDepth, kNeedsSignOff, "--depth", "depth", 23, "终孔孔深（米）", &sign_off_depth, 0, kDepthLabel},
    {FieldKey::TablesDepth, kNeedsSurveyTables, "--depth", "depth", 93, "终孔孔深（米）", &tables_depth, 0, kDepthLabel},
    // the grade headings of columns 23 to 27: the dialog's boxes, and --analyses for all five
    {FieldKey::Analysis1, kNeedsFrame, "", "analysis1", 23, "分析项目1", &analysis<1>, 1},
    {FieldKey::Analysis2, kNeedsFrame, "", "analysis2", 24, "分析项目2", &analysis<2>, 2},
    {FieldKey::Analysis3, kNeedsFrame, "", "analysis3", 25, "分析项目3", &analysis<3>, 3},
    {FieldKey::Analysis4, kNeedsFrame, "", "analysis4", 26, "分析项目4", &analysis<4>, 4},
    {FieldKey::Analysis5, kNeedsFrame, "", "analysis5", 27, "分析项目5", &analysis<5>, 5},
};
// clang-format on

constexpr bool in_key_order() {
  for (std::size_t i = 0; i < std::size(kFields); ++i)
    if (static_cast<std::size_t>(kFields[i].key) != i) return false;
  return true;
}
static_assert(in_key_order(), "the field table has one row per key, in the keys' order");


}  // namespace

std::span<const InputField> input_fields() { return kFields; }

std::string field_default(const InputField& field) {
  ChartFields defaults;
  return field.member(defaults);
}

bool is_hole_label(std::string_view label) {
  if (is_hole_id_heading(label)) return true;
  for (const InputField& f : kFields)
    if (f.takes(label)) return true;
  return false;
}

std::string field_key(const InputField& field) { return std::string(field.setting); }

const InputField& input_field(FieldKey key) { return kFields[static_cast<std::size_t>(key)]; }

bool shared_field(const InputField& field) {
  for (const InputField& f : kFields)
    if (f.setting == field.setting && f.needs != field.needs) return true;
  return false;
}

std::string field_title(const InputField& f) {
  const char* group = f.needs & kNeedsFrame ? "图框：" : f.needs & kNeedsSignOff ? "责任表：" : "孔深及弯曲度表：";
  return group + std::string(f.label) + (f.cell ? "（Text" + std::to_string(f.cell) + "）" : "");
}

}  // namespace zelmar
