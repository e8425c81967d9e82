#pragma once

#include <array>
#include <string_view>

namespace zelmar {

enum class Layout { Point, Line };
enum class OpenMode { Replace, Append };

/// One of the exchange files of the chart: fixed name, layout, open mode, count row.
struct ExchangeFile {
  std::string_view name;
  Layout layout;
  OpenMode mode;
  int count;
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

inline constexpr ExchangeFile kLithology{"岩性花纹.wal", Layout::Line, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kDescriptions{"岩矿芯描述.wat", Layout::Point, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kAnalyses{"分析结果.wat", Layout::Point, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kSurveyValues{"孔深孔斜数据.wat", Layout::Point, OpenMode::Replace, 200};
inline constexpr ExchangeFile kLeaders{"引线.wal", Layout::Line, OpenMode::Replace, 10000};

/// The twelve files every chart has, in the order the commands write them.
inline constexpr std::array<ExchangeFile, 12> kAll{
    kRunLines,     kLayerLines,      kSampleLines,  kRunPoints,       kLayerPoints,      kSamplePoints,
    kFramePoints,  kFrameLines,      kSignOffPoints, kSignOffLines,   kDepthTablePoints, kDepthTableLines};
/// The files a chart may have or lack: those of the columns a workbook may have or lack, written
/// only when it has them, and the leaders from the depths to the texts moved off them, written
/// unless every text is to stand at its depth.
inline constexpr std::array<ExchangeFile, 5> kOptional{kLithology, kDescriptions, kAnalyses, kSurveyValues, kLeaders};

inline constexpr ExchangeFile kAngles{"标志面夹角.wat", Layout::Point, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kSpecimens{"标本.wat", Layout::Point, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kStructureLines{"钻孔结构.wal", Layout::Line, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kStructurePoints{"钻孔结构.wat", Layout::Point, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kHydrologyLines{"简易水文.wal", Layout::Line, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kHydrologyPoints{"简易水文.wat", Layout::Point, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kWaterLines{"富水性封孔.wal", Layout::Line, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kWaterPoints{"富水性封孔.wat", Layout::Point, OpenMode::Replace, 10000};
inline constexpr ExchangeFile kRemarks{"备注.wat", Layout::Point, OpenMode::Replace, 10000};
/// The files of columns 14 and 28 to 32, drawn from the sheets found by name: written only when
/// the workbook has their sheet or column.
inline constexpr std::array<ExchangeFile, 9> kSheetColumns{
    kAngles, kSpecimens, kStructureLines, kStructurePoints, kHydrologyLines, kHydrologyPoints,
    kWaterLines, kWaterPoints, kRemarks};
}  // namespace files

inline constexpr std::string_view magic_line(Layout layout) {
  return layout == Layout::Point ? "WMAP9022" : "WMAP9021";
}

}  // namespace zelmar
