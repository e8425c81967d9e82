#include "core/workbook/workbook_schema.h"

#include <algorithm>
#include <stdexcept>

#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

using S = SheetKind;
using R = Role;
using P = Pattern;
using C = CellRule;

constexpr std::string_view kLithologyHeadings[] = {"岩性", "岩性名称", "岩石名称"};
constexpr std::string_view kDescriptionHeadings[] = {"岩矿芯描述", "岩芯描述", "岩性描述", "描述"};
constexpr std::string_view kOreBodyHeadings[] = {"矿体编号", "矿体号"};
constexpr std::string_view kAnalysisHeadings[] = {"分析编号", "化验编号", "送样号"};
constexpr std::string_view kRemarkHeadings[] = {"备注"};
constexpr std::string_view kRichnessHeadings[] = {"富水性", "岩层富水性"};

// clang-format off
constexpr WorkbookColumn kSchema[] = {
    // sheet, column, heading, role, pattern, check
    {S::Runs, 1, "回次号", R::Number, P::Whole, C::WholeNumber},
    {S::Runs, 2, "自", R::From, P::Hundredths, C::StartDepth},
    {S::Runs, 3, "至", R::To, P::Hundredths, C::EndDepth},
    {S::Runs, 4, "进尺", R::Length, P::Hundredths, C::Figure},
    {S::Runs, 5, "岩矿芯长", R::CoreLength, P::Hundredths, C::Figure},
    {S::Runs, 6, "采取率", R::Recovery, P::Hundredths, C::Percent},

    {S::Layers, 1, "地层层位及代号", R::Code, P::Whole, C::Label},
    {S::Layers, 2, "孔深", R::To, P::Hundredths, C::EndDepth},
    {S::Layers, 3, "层厚度", R::Length, P::Hundredths, C::Figure},
    {S::Layers, 4, "岩矿芯长", R::CoreLength, P::Hundredths, C::Figure},
    {S::Layers, 5, "采取率", R::Recovery, P::Hundredths, C::Percent},

    {S::Samples, 2, "样品编号", R::Number, P::AsHeld, C::Required},
    {S::Samples, 3, "自", R::From, P::Hundredths, C::StartDepth},
    {S::Samples, 4, "至", R::To, P::Hundredths, C::EndDepth},
    {S::Samples, 5, "样长", R::Length, P::Hundredths, C::Figure},
    {S::Samples, 6, "岩心长", R::CoreLength, P::Hundredths, C::Figure},
    {S::Samples, 7, "采取率", R::Recovery, P::Hundredths, C::Percent},

    {S::Layers, 0, "岩性", R::Lithology, P::AsHeld, C::Rock, kLithologyHeadings},
    {S::Layers, 0, "岩矿芯描述", R::Description, P::AsHeld, C::Optional, kDescriptionHeadings},
    {S::Samples, 0, "矿体编号", R::OreBody, P::AsHeld, C::Optional, kOreBodyHeadings},
    {S::Samples, 0, "分析编号", R::Analysis, P::AsHeld, C::Optional, kAnalysisHeadings},
    {S::Samples, 0, "品位", R::Grade, P::AsHeld, C::GradeValue},
    {S::Runs, 0, "备注", R::Remark, P::AsHeld, C::Optional, kRemarkHeadings},
    {S::Layers, 0, "富水性", R::Richness, P::AsHeld, C::Optional, kRichnessHeadings},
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
constexpr std::string_view hSurveyDepth[] = {"孔深"};
constexpr std::string_view hDip[] = {"倾角"};
constexpr std::string_view hAzimuth[] = {"方位角"};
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
    {SR::Depth, "孔深", Need::Required, hSurveyDepth},
    {SR::Dip, "倾角", Need::Required, hDip},
    {SR::Azimuth, "方位角", Need::Required, hAzimuth},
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

constexpr NamedSheetRow kSheets[] = {
    {N::DepthChecks, kCheckSheetNames, SheetShape::Table, kChecksColumns},
    {N::Deviations, kDeviationSheetNames, SheetShape::Table, kDeviationColumns},
    {N::MarkerAngles, kAngleNames, SheetShape::Point, kAngleColumns},
    {N::Specimens, kSpecimenNames, SheetShape::PointOrInterval, kSpecimenColumns},
    {N::HoleStructure, kStructureNames, SheetShape::Interval, kStructureColumns},
    {N::Hydrology, kHydrologyNames, SheetShape::PointOrInterval, kHydrologyColumns},
    {N::Sealing, kSealingNames, SheetShape::Interval, kSealingColumns},
    {N::Remarks, kRemarkNames, SheetShape::PointOrInterval, kRemarkColumns},
};

}  // namespace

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
