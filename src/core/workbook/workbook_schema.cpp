#include "core/workbook/workbook_schema.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/workbook/resolved_columns.h"

#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

using S = SheetKind;
using R = Role;
using P = Pattern;
using C = CellRule;

using V = std::string_view;

// Each column's headings (the first the one a table is written under), then mining software's.
constexpr V kRunNumber[] = {"回次号"};
constexpr V eRunNumber[] = {"RUN", "RUN_NO"};
constexpr V kFromHeadings[] = {"自", "从"};
constexpr V eFrom[] = {"FROM"};
constexpr V kToHeadings[] = {"至", "到"};
constexpr V kLayerTo[] = {"至", "孔深", "到"};  // a layers table has 自 and 至, the sheet 孔深 alone
constexpr V eTo[] = {"TO"};
constexpr V kFootage[] = {"进尺"};
constexpr V kThickness[] = {"层厚度"};
constexpr V eThickness[] = {"THICKNESS"};
constexpr V kSampleLength[] = {"样长"};
constexpr V eLength[] = {"LENGTH"};
constexpr V kCoreLength[] = {"岩矿芯长", "岩心长", "芯长"};
constexpr V eCore[] = {"CORE", "CORE_LENGTH"};
constexpr V kSampleCore[] = {"岩心长", "岩矿芯长"};
constexpr V eSampleCore[] = {"CORE"};
constexpr V kRecovery[] = {"采取率"};
constexpr V eRecovery[] = {"RECOVERY", "REC"};
constexpr V kCode[] = {"地层层位及代号", "层位", "地层代号"};
constexpr V eCode[] = {"STRAT"};
constexpr V kSampleNumber[] = {"样品编号", "样号"};
constexpr V eSampleNumber[] = {"SAMPLE", "SAMPLE_ID"};
constexpr V kLithologyHeadings[] = {"岩性", "岩性名称", "岩石名称"};
constexpr V eLithology[] = {"LITH"};
constexpr V kDescriptionHeadings[] = {"岩矿芯描述", "岩芯描述", "岩性描述", "描述"};
constexpr V eDescription[] = {"DESC"};
constexpr V kOreBodyHeadings[] = {"矿体编号", "矿体号"};
constexpr V kAnalysisHeadings[] = {"分析编号", "化验编号", "送样号"};
constexpr V kRemarkHeadings[] = {"备注"};
constexpr V eRemark[] = {"REMARK"};
constexpr V kRichnessHeadings[] = {"富水性", "岩层富水性"};

// clang-format off
constexpr WorkbookColumn kSchema[] = {
    // sheet, column, heading, role, pattern, check, headings, mining software's headings
    {S::Runs, 1, "回次号", R::Number, P::Whole, C::WholeNumber, kRunNumber, eRunNumber},
    {S::Runs, 2, "自", R::From, P::Hundredths, C::StartDepth, kFromHeadings, eFrom},
    {S::Runs, 3, "至", R::To, P::Hundredths, C::EndDepth, kToHeadings, eTo},
    {S::Runs, 4, "进尺", R::Length, P::Hundredths, C::Figure, kFootage, eLength},
    {S::Runs, 5, "岩矿芯长", R::CoreLength, P::Hundredths, C::Figure, kCoreLength, eCore},
    {S::Runs, 6, "采取率", R::Recovery, P::Hundredths, C::Percent, kRecovery, eRecovery},

    {S::Layers, 1, "地层层位及代号", R::Code, P::Whole, C::Label, kCode, eCode},
    {S::Layers, 2, "孔深", R::To, P::Hundredths, C::EndDepth, kLayerTo, eTo},
    {S::Layers, 3, "层厚度", R::Length, P::Hundredths, C::Figure, kThickness, eThickness},
    {S::Layers, 4, "岩矿芯长", R::CoreLength, P::Hundredths, C::Figure, kCoreLength, eCore},
    {S::Layers, 5, "采取率", R::Recovery, P::Hundredths, C::Percent, kRecovery, eRecovery},

    {S::Samples, 2, "样品编号", R::Number, P::AsHeld, C::Required, kSampleNumber, eSampleNumber},
    {S::Samples, 3, "自", R::From, P::Hundredths, C::StartDepth, kFromHeadings, eFrom},
    {S::Samples, 4, "至", R::To, P::Hundredths, C::EndDepth, kToHeadings, eTo},
    {S::Samples, 5, "样长", R::Length, P::Hundredths, C::Figure, kSampleLength, eLength},
    {S::Samples, 6, "岩心长", R::CoreLength, P::Hundredths, C::Figure, kSampleCore, eSampleCore},
    {S::Samples, 7, "采取率", R::Recovery, P::Hundredths, C::Percent, kRecovery, eRecovery},

    {S::Layers, 0, "岩性", R::Lithology, P::AsHeld, C::Rock, kLithologyHeadings, eLithology},
    {S::Layers, 0, "岩矿芯描述", R::Description, P::AsHeld, C::Optional, kDescriptionHeadings, eDescription},
    {S::Samples, 0, "矿体编号", R::OreBody, P::AsHeld, C::Optional, kOreBodyHeadings},
    {S::Samples, 0, "分析编号", R::Analysis, P::AsHeld, C::Optional, kAnalysisHeadings},
    {S::Samples, 0, "品位", R::Grade, P::AsHeld, C::GradeValue},
    {S::Runs, 0, "备注", R::Remark, P::AsHeld, C::Optional, kRemarkHeadings, eRemark},
    {S::Layers, 0, "富水性", R::Richness, P::AsHeld, C::Optional, kRichnessHeadings},

    {S::Layers, kTableOnly, "自", R::From, P::Hundredths, C::StartDepth, kFromHeadings, eFrom},
};
// clang-format on

// The sheets found by name: the names, then each column's headings (the first as messages name it).
using N = NamedSheet;
using SR = SheetRole;
constexpr std::string_view kAngleNames[] = {"标志面夹角", "岩芯夹角", "夹角"};
constexpr std::string_view kSpecimenNames[] = {"标本", "小体重样", "体重样", "标本及小体重样"};
constexpr std::string_view kStructureNames[] = {"钻孔结构", "孔身结构"};
constexpr std::string_view kHydrologyNames[] = {"简易水文", "简易水文观测", "水文观测"};
constexpr std::string_view kSealingNames[] = {"封孔"};
constexpr std::string_view kRemarkNames[] = {"备注", "孔内记事"};

constexpr std::string_view hRecorded[] = {"记录孔深"};
constexpr std::string_view hVerified[] = {"验证孔深"};
constexpr std::string_view hDifference[] = {"误差"};
constexpr std::string_view hSurveyDepth[] = {"孔深", "深度"};
constexpr std::string_view eSurveyDepth[] = {"DEPTH", "AT"};
constexpr std::string_view hDip[] = {"倾角"};
constexpr std::string_view eSurveyDip[] = {"DIP", "INCL"};
constexpr std::string_view hAzimuth[] = {"方位角"};
constexpr std::string_view eAzimuth[] = {"AZI", "AZIMUTH"};
constexpr std::string_view hMethod[] = {"测量方法"};
constexpr std::string_view hDepth[] = {"孔深", "深度"};
constexpr std::string_view hFrom[] = {"自", "从"};
constexpr std::string_view hTo[] = {"至"};
constexpr std::string_view hAngle[] = {"夹角", "角度", "与岩芯轴夹角"};
constexpr std::string_view hMarker[] = {"标志面", "类型"};
constexpr std::string_view hNumber[] = {"样号", "编号"};
constexpr std::string_view hDiameter[] = {"孔径", "直径", "外径"};
constexpr std::string_view hKind[] = {"类型"};
constexpr std::string_view hSeal[] = {"止水", "止水深度"};
constexpr std::string_view hPulled[] = {"起拔", "是否起拔"};
constexpr std::string_view hWaterLevel[] = {"水位"};
constexpr std::string_view hFluidLoss[] = {"冲洗液消耗量", "消耗量"};
constexpr std::string_view hEvent[] = {"现象"};
constexpr std::string_view hTemperature[] = {"水温"};
constexpr std::string_view hFirstLevel[] = {"初见水位"};
constexpr std::string_view hStableLevel[] = {"稳定水位", "静止水位"};
constexpr std::string_view hWaterLoss[] = {"漏失", "漏失情况"};
constexpr std::string_view hMaterial[] = {"材料", "封孔材料"};
constexpr std::string_view hText[] = {"内容", "备注"};

constexpr SheetColumn kChecksColumns[] = {
    {SR::Recorded, "记录孔深", Need::Required, hRecorded},
    {SR::Verified, "验证孔深", Need::Required, hVerified},
    {SR::Difference, "误差", Need::Optional, hDifference},
};
constexpr SheetColumn kDeviationColumns[] = {
    {SR::Depth, "孔深", Need::Required, hSurveyDepth, eSurveyDepth},
    {SR::Dip, "倾角", Need::Required, hDip, eSurveyDip},
    {SR::Azimuth, "方位角", Need::Required, hAzimuth, eAzimuth},
    {SR::Method, "测量方法", Need::Optional, hMethod},
};
constexpr SheetColumn kAngleColumns[] = {
    {SR::Depth, "孔深", Need::Place, hDepth},
    {SR::Angle, "夹角", Need::Required, hAngle},
    {SR::Marker, "标志面", Need::Optional, hMarker},
};
constexpr SheetColumn kSpecimenColumns[] = {
    {SR::Number, "样号", Need::Required, hNumber},
    {SR::Depth, "孔深", Need::Place, hDepth},
    {SR::From, "自", Need::Place, hFrom},
    {SR::To, "至", Need::Place, hTo},
};
constexpr SheetColumn kStructureColumns[] = {
    {SR::From, "自", Need::Place, hFrom},
    {SR::To, "至", Need::Place, hTo},
    {SR::Diameter, "孔径", Need::Required, hDiameter},
    {SR::Kind, "类型", Need::Optional, hKind},
    {SR::Seal, "止水", Need::Optional, hSeal},
    {SR::Pulled, "起拔", Need::Optional, hPulled},
};
// an observation at a depth, or a water-loss interval from 自 to 至
constexpr SheetColumn kHydrologyColumns[] = {
    {SR::Depth, "孔深", Need::Place, hDepth},
    {SR::WaterLevel, "水位", Need::Optional, hWaterLevel},
    {SR::FluidLoss, "冲洗液消耗量", Need::Optional, hFluidLoss},
    {SR::Event, "现象", Need::Optional, hEvent},
    {SR::Temperature, "水温", Need::Optional, hTemperature},
    {SR::FirstLevel, "初见水位", Need::Optional, hFirstLevel},
    {SR::StableLevel, "稳定水位", Need::Optional, hStableLevel},
    {SR::From, "自", Need::Place, hFrom},
    {SR::To, "至", Need::Place, hTo},
    {SR::WaterLoss, "漏失", Need::Optional, hWaterLoss},
};
constexpr SheetColumn kSealingColumns[] = {
    {SR::From, "自", Need::Place, hFrom},
    {SR::To, "至", Need::Place, hTo},
    {SR::Material, "材料", Need::Required, hMaterial},
};
constexpr SheetColumn kRemarkColumns[] = {
    {SR::Depth, "孔深", Need::Place, hDepth},
    {SR::From, "自", Need::Place, hFrom},
    {SR::To, "至", Need::Place, hTo},
    {SR::Text, "内容", Need::Required, hText},
};

constexpr std::string_view eSurveyNames[] = {"survey"};

// the sheet table: every named sheet, which is also a table of a database by the same names
constexpr NamedSheetRow kSheets[] = {
    {N::DepthChecks, kCheckSheetNames, SheetShape::Table, kChecksColumns},
    {N::Deviations, kDeviationSheetNames, SheetShape::Table, kDeviationColumns, eSurveyNames, "测斜表"},
    {N::MarkerAngles, kAngleNames, SheetShape::Point, kAngleColumns},
    {N::Specimens, kSpecimenNames, SheetShape::PointOrInterval, kSpecimenColumns},
    {N::HoleStructure, kStructureNames, SheetShape::Interval, kStructureColumns},
    {N::Hydrology, kHydrologyNames, SheetShape::PointOrInterval, kHydrologyColumns},
    {N::Sealing, kSealingNames, SheetShape::Interval, kSealingColumns},
    {N::Remarks, kRemarkNames, SheetShape::PointOrInterval, kRemarkColumns},
};

// The sheets found by their place, as tables: the name written, the others, mining software's.
constexpr V kRunTables[] = {"回次", "钻进记录"};
constexpr V eRunTables[] = {"runs"};
constexpr V kLayerTables[] = {"分层表", "地层表"};
constexpr V eLayerTables[] = {"lithology", "geology"};
constexpr V kSampleTables[] = {"化验表", "采样表"};
constexpr V eSampleTables[] = {"assay", "assays", "samples"};
constexpr TableNames kSheetTables[] = {
    {"回次表", kRunTables, eRunTables}, {"岩性表", kLayerTables, eLayerTables}, {"样品表", kSampleTables, eSampleTables}};
constexpr V kTableSheets[] = {"回次", "分层", "样品"};

constexpr V kCollarTables[] = {"钻孔定位表", "开孔信息"};
constexpr V eCollarTables[] = {"collar"};
constexpr TableNames kCollarTable{"定位表", kCollarTables, eCollarTables};

// the labels of the hole sheet that a collar table names otherwise
constexpr V hX[] = {"开孔坐标X", "开孔坐标N", "北坐标"};
constexpr V eX[] = {"NORTH", "NORTHING"};
constexpr V hY[] = {"开孔坐标Y", "开孔坐标E", "东坐标"};
constexpr V eY[] = {"EAST", "EASTING"};
constexpr V hH[] = {"开孔坐标Z", "开孔坐标R", "孔口高程", "高程"};
constexpr V eH[] = {"Z", "RL", "ELEV"};
constexpr V hFinalDepth[] = {"最大孔深", "孔深"};
constexpr V eFinalDepth[] = {"MAX_DEPTH", "DEPTH"};
constexpr V eDip[] = {"DIP"};
constexpr HoleLabel kHoleLabels[] = {
    {"X", hX, eX, true}, {"Y", hY, eY, true}, {"H", hH, eH, true}, {"终孔孔深", hFinalDepth, eFinalDepth, true},
    {"方位角", {}, eAzimuth}, {"倾角", {}, eDip}, {"开孔日期", {}, {}}, {"终孔日期", {}, {}}, {"标题", {}, {}},
};

constexpr V kHoleIds[] = {"工程号", "孔号", "钻孔编号", "孔名"};
constexpr V eHoleIds[] = {"HOLEID", "HOLE_ID", "BHID"};

bool is_blank_at(std::string_view s, std::size_t i, std::size_t& width) {
  if (s[i] == ' ' || s[i] == '\t') return (width = 1), true;
  if (s.substr(i, 3) == "\xE3\x80\x80") return (width = 3), true;  // U+3000, the full-width blank
  return false;
}

std::size_t sheet_index(SheetKind sheet) { return static_cast<std::size_t>(sheet) - 1; }

}  // namespace

std::string name_key(std::string_view name) {
  const std::string key = heading_key(name);
  std::string out;
  out.reserve(key.size());
  for (std::size_t i = 0, width = 0; i < key.size();) {
    if (is_blank_at(key, i, width)) {
      i += width;
      continue;
    }
    const char c = key[i++];
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

bool goes_by(std::span<const std::string_view> names, std::span<const std::string_view> exports, std::string_view key) {
  for (const auto list : {names, exports})
    for (const V name : list)
      if (name_key(name) == key) return true;
  return false;
}

bool NamedSheetRow::goes_by(std::string_view name) const {
  const std::string key = name_key(name);
  return zelmar::goes_by(names, exports, key) || (!table_name.empty() && name_key(table_name) == key);
}

bool TableNames::goes_by(std::string_view name) const {
  const std::string key = name_key(name);
  return name_key(table) == key || zelmar::goes_by(names, exports, key);
}

std::string TableNames::listed() const {
  std::vector<V> all{table};
  all.insert(all.end(), names.begin(), names.end());
  all.insert(all.end(), exports.begin(), exports.end());
  std::string s;
  for (std::size_t i = 0; i < all.size(); ++i) s += std::string(i == 0 ? "" : i + 1 == all.size() ? " 或 " : "、") + std::string(all[i]);
  return s;
}

const TableNames& sheet_table_names(SheetKind sheet) { return kSheetTables[sheet_index(sheet)]; }
std::string_view table_sheet_name(SheetKind sheet) { return kTableSheets[sheet_index(sheet)]; }

std::span<const HoleLabel> hole_labels() { return kHoleLabels; }
const TableNames& collar_table_names() { return kCollarTable; }

std::string_view hole_label_of(std::string_view heading) {
  const std::string key = name_key(heading);
  for (const HoleLabel& l : kHoleLabels)
    if (name_key(l.label) == key || goes_by(l.headings, l.exports, key)) return l.label;
  return heading;
}

std::span<const std::string_view> hole_id_headings() { return kHoleIds; }
std::span<const std::string_view> hole_id_exports() { return eHoleIds; }

bool is_hole_id_heading(std::string_view heading) { return goes_by(kHoleIds, eHoleIds, name_key(heading)); }

std::string hole_id_headings_listed() {
  return TableNames{kHoleIdHeading, std::span(kHoleIds).subspan(1), eHoleIds}.listed();
}

std::span<const WorkbookColumn> workbook_schema() { return kSchema; }

const SheetColumn* NamedSheetRow::column(SheetRole role) const {
  for (const SheetColumn& c : columns)
    if (c.role == role) return &c;
  return nullptr;
}

std::span<const NamedSheetRow> named_sheet_rows() { return kSheets; }

const NamedSheetRow& named_sheet_row(NamedSheet id) {
  for (const NamedSheetRow& s : kSheets)
    if (s.id == id) return s;
  throw std::logic_error("no such sheet in the workbook schema");
}

std::span<const WorkbookColumn> columns_of(SheetKind sheet) {
  std::size_t first = 0;
  while (first < std::size(kSchema) && kSchema[first].sheet != sheet) ++first;
  std::size_t end = first;
  while (end < std::size(kSchema) && kSchema[end].sheet == sheet && kSchema[end].column > 0) ++end;
  return std::span(kSchema).subspan(first, end - first);
}

const WorkbookColumn& schema_row(SheetKind sheet, Role role) {
  for (const WorkbookColumn& c : kSchema)
    if (c.sheet == sheet && c.role == role) return c;
  throw std::logic_error("no such role in the workbook schema");
}

int last_fixed_column(SheetKind sheet) {
  int last = 0;
  for (const WorkbookColumn& c : columns_of(sheet)) last = std::max(last, c.column);
  return last;
}

int column_of(SheetKind sheet, Role role) {
  for (const WorkbookColumn& c : columns_of(sheet))
    if (c.role == role && c.column > 0) return c.column;
  throw std::logic_error("no such column in the workbook schema");
}

const WorkbookColumn* schema_column(int sheet, int column) {
  for (const WorkbookColumn& c : kSchema)
    if (column > 0 && static_cast<int>(c.sheet) == sheet && c.column == column) return &c;
  return nullptr;
}

std::string_view column_heading(int sheet, int column) {
  const WorkbookColumn* c = schema_column(sheet, column);
  return c ? c->heading : std::string_view();
}

std::string column_name(int sheet, int column) {
  const std::string_view heading = column_heading(sheet, column);
  return column_letter(column) + "列" + (heading.empty() ? std::string() : "（" + std::string(heading) + "）");
}

std::string cell_place(std::string_view workbook, int sheet, int row, int column) {
  return "钻孔工作簿 " + std::string(workbook) + "，" + sheet_label(sheet) + "，第" + std::to_string(row) + "行，" +
         column_name(sheet, column);
}

std::string cell_place(std::string_view workbook, int sheet, int row, int column, std::string_view heading) {
  return "钻孔工作簿 " + std::string(workbook) + "，" + sheet_label(sheet) + "，第" + std::to_string(row) + "行，" +
         column_letter(column) + "列（" + std::string(heading) + "）";
}

}  // namespace zelmar
