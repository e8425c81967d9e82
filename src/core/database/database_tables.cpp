#include "core/database/database_tables.h"

#include <iterator>
#include <stdexcept>
#include <vector>

#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

using V = std::string_view;

constexpr V kHoleIds[] = {"工程号", "孔号", "钻孔编号", "孔名", "HOLEID", "HOLE_ID", "BHID"};

// the collar: its headings are the hole sheet's labels
constexpr V kX[] = {"开孔坐标X", "开孔坐标N", "北坐标", "NORTH", "NORTHING"};
constexpr V kY[] = {"开孔坐标Y", "开孔坐标E", "东坐标", "EAST", "EASTING"};
constexpr V kH[] = {"开孔坐标Z", "开孔坐标R", "孔口高程", "高程", "Z", "RL", "ELEV"};
constexpr V kDepth[] = {"最大孔深", "孔深", "MAX_DEPTH", "DEPTH"};
constexpr V kAzimuth[] = {"AZI", "AZIMUTH"};
constexpr V kDip[] = {"DIP"};
constexpr TableColumn kCollar[] = {
    {"X", kX, 0, true}, {"Y", kY, 0, true}, {"H", kH, 0, true}, {"终孔孔深", kDepth, 0, true},
    {"方位角", kAzimuth, 0}, {"倾角", kDip, 0}, {"开孔日期", {}, 0}, {"终孔日期", {}, 0}, {"标题", {}, 0},
};

constexpr V kSurveyDepth[] = {"深度", "DEPTH", "AT"};
constexpr V kSurveyDip[] = {"DIP", "INCL"};
constexpr TableColumn kSurvey[] = {
    {"孔深", kSurveyDepth, 0, true}, {"倾角", kSurveyDip, 0}, {"方位角", kAzimuth, 0},
};

constexpr V kRunNo[] = {"RUN", "RUN_NO"};
constexpr V kFrom[] = {"从", "FROM"};
constexpr V kTo[] = {"到", "TO"};
constexpr V kRunLength[] = {"LENGTH"};
constexpr V kCore[] = {"岩心长", "芯长", "CORE", "CORE_LENGTH"};
constexpr V kRecovery[] = {"RECOVERY", "REC"};
constexpr V kRemark[] = {"REMARK"};
constexpr TableColumn kRuns[] = {
    {"回次号", kRunNo, 1}, {"自", kFrom, 2, true}, {"至", kTo, 3, true}, {"进尺", kRunLength, 4},
    {"岩矿芯长", kCore, 5}, {"采取率", kRecovery, 6}, {"备注", kRemark, 0},
};

constexpr V kLayerTo[] = {"到", "TO", "孔深"};
constexpr V kCode[] = {"层位", "地层代号", "STRAT"};
constexpr V kThickness[] = {"THICKNESS"};
constexpr V kLithology[] = {"LITH", "岩性名称", "岩石名称"};
constexpr V kDescription[] = {"描述", "DESC", "岩芯描述", "岩性描述"};
constexpr TableColumn kLayers[] = {
    {"自", kFrom, -1, true}, {"至", kLayerTo, 2, true}, {"地层层位及代号", kCode, 1}, {"层厚度", kThickness, 3},
    {"岩矿芯长", kCore, 4}, {"采取率", kRecovery, 5}, {"岩性", kLithology, 0}, {"岩矿芯描述", kDescription, 0},
    {"富水性", {}, 0},
};

constexpr V kSampleNo[] = {"样号", "SAMPLE", "SAMPLE_ID"};
constexpr V kSampleLength[] = {"LENGTH"};
constexpr V kSampleCore[] = {"CORE", "岩矿芯长"};
constexpr V kOreBody[] = {"矿体号"};
constexpr V kAnalysis[] = {"化验编号", "送样号"};
constexpr TableColumn kSamples[] = {
    {"样品编号", kSampleNo, 2}, {"自", kFrom, 3, true}, {"至", kTo, 4, true}, {"样长", kSampleLength, 5},
    {"岩心长", kSampleCore, 6}, {"采取率", kRecovery, 7}, {"矿体编号", kOreBody, 0}, {"分析编号", kAnalysis, 0},
};

constexpr V kOtherNamedSheets[] = {"钻孔结构", "简易水文", "标志面夹角", "标本", "封孔", "备注"};

constexpr V kCollarNames[] = {"钻孔定位表", "开孔信息", "collar"};
constexpr V kSurveyNames[] = {"测斜", "弯曲度", "survey"};
constexpr V kRunNames[] = {"回次", "钻进记录", "runs"};
constexpr V kLayerNames[] = {"分层表", "地层表", "lithology", "geology"};
constexpr V kSampleNames[] = {"化验表", "采样表", "assay", "assays", "samples"};

constexpr TableShape kShapes[] = {
    {TableKind::Collar, "定位表", kCollarNames, "钻孔信息", kCollar},
    {TableKind::Survey, "测斜表", kSurveyNames, "测斜", kSurvey},
    {TableKind::Runs, "回次表", kRunNames, "回次", kRuns},
    {TableKind::Layers, "岩性表", kLayerNames, "分层", kLayers},
    {TableKind::Samples, "样品表", kSampleNames, "样品", kSamples},
};

bool is_blank_at(std::string_view s, std::size_t i, std::size_t& width) {
  if (s[i] == ' ' || s[i] == '\t') return (width = 1), true;
  if (s.substr(i, 3) == "\xE3\x80\x80") return (width = 3), true;  // U+3000, the full-width blank
  return false;
}

}  // namespace

std::span<const TableShape> table_shapes() { return kShapes; }

const TableShape& table_shape(TableKind kind) {
  for (const TableShape& s : kShapes)
    if (s.kind == kind) return s;
  throw std::logic_error("no such table");
}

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

const TableShape* find_table_shape(std::string_view name) {
  const std::string key = name_key(name);
  for (const TableShape& s : kShapes) {
    if (key == name_key(s.name)) return &s;
    for (const V alias : s.aliases)
      if (key == name_key(alias)) return &s;
  }
  return nullptr;
}

std::span<const std::string_view> named_sheets() {
  static const std::vector<V> all = [] {
    std::vector<V> sheets(std::begin(kCheckSheetNames), std::end(kCheckSheetNames));
    sheets.insert(sheets.end(), std::begin(kDeviationSheetNames), std::end(kDeviationSheetNames));
    sheets.insert(sheets.end(), std::begin(kOtherNamedSheets), std::end(kOtherNamedSheets));
    return sheets;
  }();
  return all;
}

std::string_view named_sheet_of(std::string_view name) {
  const std::string key = name_key(name);
  for (const V sheet : named_sheets())
    if (key == name_key(sheet) && !find_table_shape(sheet)) return sheet;
  return {};
}

bool names_column(const TableColumn& column, std::string_view key) {
  if (key == name_key(column.heading)) return true;
  for (const V alias : column.aliases)
    if (key == name_key(alias)) return true;
  return false;
}

const TableColumn* find_table_column(const TableShape& shape, std::string_view heading) {
  const std::string key = name_key(heading);
  for (const TableColumn& c : shape.columns)
    if (names_column(c, key)) return &c;
  return nullptr;
}

bool is_hole_id_heading(std::string_view heading) {
  const std::string key = name_key(heading);
  for (const V id : kHoleIds)
    if (key == name_key(id)) return true;
  return false;
}

}  // namespace zelmar
