#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace zelmar {

enum class Layout { Point, Line };
enum class OpenMode { Replace, Append };

/// Which charts have a file.
enum class Presence {
  Always,      // every chart: the twelve
  WithColumn,  // when the workbook has the columns it draws from (or the survey grids their values)
  WithSheet,   // columns 14 and 28 to 32: when the workbook has their sheet or column
};

/// One of the exchange files of the chart: fixed name, layout, open mode, count row, and which
/// charts have it.
struct ExchangeFile {
  std::string_view name;
  Layout layout;
  OpenMode mode;
  int count;
  Presence presence = Presence::Always;

  /// The name without its extension: the layer a drawing of the chart puts the file's records on.
  constexpr std::string_view stem() const { return name.substr(0, name.rfind('.')); }
};

namespace files {
inline constexpr ExchangeFile kRunLines{"回次线.wal", Layout::Line, OpenMode::Replace, 500};
inline constexpr ExchangeFile kLayerLines{"分层线.wal", Layout::Line, OpenMode::Replace, 200};
inline constexpr ExchangeFile kSampleLines{"样品线.wal", Layout::Line, OpenMode::Replace, 200};
inline constexpr ExchangeFile kRunPoints{"回次点.wat", Layout::Point, OpenMode::Append, 10000};
inline constexpr ExchangeFile kLayerPoints{"分层点.wat", Layout::Point, OpenMode::Append, 10000};
inline constexpr ExchangeFile kSamplePoints{"样品点.wat", Layout::Point, OpenMode::Append, 10000};
inline constexpr ExchangeFile kFramePoints{"图框.wat", Layout::Point, OpenMode::Replace, 200};
inline constexpr ExchangeFile kFrameLines{"图框.wal", Layout::Line, OpenMode::Replace, 200};
inline constexpr ExchangeFile kSignOffPoints{"责任表.wat", Layout::Point, OpenMode::Append, 200};
inline constexpr ExchangeFile kSignOffLines{"责任表.wal", Layout::Line, OpenMode::Replace, 20};
inline constexpr ExchangeFile kDepthTablePoints{"孔深孔斜.wat", Layout::Point, OpenMode::Append, 200};
inline constexpr ExchangeFile kDepthTableLines{"孔深孔斜.wal", Layout::Line, OpenMode::Replace, 200};

inline constexpr ExchangeFile kLithology{"岩性花纹.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithColumn};
inline constexpr ExchangeFile kDescriptions{"岩矿芯描述.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithColumn};
inline constexpr ExchangeFile kAnalyses{"分析结果.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithColumn};
inline constexpr ExchangeFile kSurveyValues{"孔深孔斜数据.wat", Layout::Point, OpenMode::Replace, 200, Presence::WithColumn};
/// The leaders from the depths to the texts moved off them, written unless every text is to
/// stand at its depth.
inline constexpr ExchangeFile kLeaders{"引线.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithColumn};

inline constexpr ExchangeFile kAngles{"标志面夹角.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kAngleLines{"标志面夹角.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kSpecimens{"标本.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kSpecimenLines{"标本.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kStructureLines{"钻孔结构.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kStructurePoints{"钻孔结构.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kHydrologyLines{"简易水文.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kHydrologyPoints{"简易水文.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kWaterLines{"富水性封孔.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kWaterPoints{"富水性封孔.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kRemarks{"备注.wat", Layout::Point, OpenMode::Replace, 10000, Presence::WithSheet};
inline constexpr ExchangeFile kRemarkLines{"备注.wal", Layout::Line, OpenMode::Replace, 10000, Presence::WithSheet};

/// Every exchange file of ours, the one list of them: the twelve every chart has, in the order
/// the commands write them, then those of the columns a workbook may have or lack, then those
/// of the named sheets. A chart is drawn from them in this order. Which command writes each is
/// the command table's (commands()).
inline constexpr std::array<ExchangeFile, 29> kTable{
    kRunLines,      kLayerLines,     kSampleLines,      kRunPoints,       kLayerPoints,     kSamplePoints,
    kFramePoints,   kFrameLines,     kSignOffPoints,    kSignOffLines,    kDepthTablePoints, kDepthTableLines,
    kLithology,     kDescriptions,   kAnalyses,         kSurveyValues,    kLeaders,
    kAngles,        kAngleLines,     kSpecimens,        kSpecimenLines,   kStructureLines,  kStructurePoints,
    kHydrologyLines, kHydrologyPoints,
    kWaterLines,    kWaterPoints,    kRemarks,          kRemarkLines};

/// The files of the table that charts of `presence` have, in the table's order.
template <Presence presence>
constexpr auto with_presence() {
  constexpr auto n = static_cast<std::size_t>(std::ranges::count(kTable, presence, &ExchangeFile::presence));
  std::array<ExchangeFile, n> out{};
  std::ranges::copy_if(kTable, out.begin(), [](const ExchangeFile& f) { return f.presence == presence; });
  return out;
}

/// The twelve files every chart has, in the order the commands write them.
inline constexpr auto kAll = with_presence<Presence::Always>();
/// The files of the columns a workbook may have or lack: written only when it has them.
inline constexpr auto kOptional = with_presence<Presence::WithColumn>();
/// The files of columns 14 and 28 to 32, drawn from the sheets found by name: written only when
/// the workbook has their sheet or column.
inline constexpr auto kSheetColumns = with_presence<Presence::WithSheet>();
static_assert(kAll.size() == 12);
}  // namespace files

/// The exchange file of ours named `name`; null for any other name.
constexpr const ExchangeFile* find_exchange_file(std::string_view name) {
  const auto it = std::ranges::find(files::kTable, name, &ExchangeFile::name);
  return it == files::kTable.end() ? nullptr : &*it;
}

inline constexpr std::string_view magic_line(Layout layout) {
  return layout == Layout::Point ? "WMAP9022" : "WMAP9021";
}

}  // namespace zelmar
