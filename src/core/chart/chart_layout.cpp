#include "core/chart/chart_layout.h"

#include <stdexcept>

namespace zelmar {
namespace {

// The heading block's records by column: headings, units ("(m)"), and the column number under
// the rule at y 5. A heading over several columns stands with the column its x falls in.
// record, text, x, y, ordinal, height, width, spacing, arrangement
// clang-format off
constexpr HeadingRecord kColumn1[] = {
    {1, "回次号", 3.5026, 30.977, 1, 3, 3, 3, 1},
    {6, "1", 4.164, 0.9376, 6, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn2[] = {
    {2, "回次进尺", 14.2489, 33.2464, 2, 3, 3, 3, 0},
    {3, "自", 13.0487, 17.7732, 3, 3, 3, 0, 1},
    {7, "2", 14.164, 0.9376, 7, 3, 3, 0, 0},
    {95, "(m)", 12.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn3[] = {
    {4, "至", 23.4038, 17.7732, 4, 3, 3, 0, 1},
    {8, "3", 24.164, 0.9376, 8, 3, 3, 0, 0},
    {96, "(m)", 22.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn4[] = {
    {5, "进尺", 33.4055, 26.9544, 5, 3, 3, 9, 1},
    {9, "4", 34.164, 0.9376, 9, 3, 3, 0, 0},
    {97, "(m)", 32.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn5[] = {
    {10, "回次岩矿", 41.8056, 35.6578, 10, 3, 3, 1.5, 0},
    {11, "芯采取率", 41.8056, 31.8889, 11, 3, 3, 1.5, 0},
    {12, "岩矿芯长", 43.3062, 27.1899, 12, 3, 3, 1, 1},
    {14, "5", 44.164, 0.9376, 14, 3, 3, 0, 0},
    {98, "(m)", 42.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn6[] = {
    {13, "采取率", 53.1945, 27.1899, 13, 3, 3, 3, 1},
    {15, "6", 54.164, 0.9376, 15, 3, 3, 0, 0},
    {99, "(%)", 52.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn7[] = {
    {17, "孔深", 63.2686, 27.1899, 17, 3, 3, 9, 1},
    {22, "7", 64.164, 0.9376, 22, 3, 3, 0, 0},
    {100, "(m)", 62.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn8[] = {
    {16, "分层", 71.2021, 33.2437, 16, 3, 3, 10, 0},
    {18, "层厚度", 73.2686, 27.1899, 18, 3, 3, 3, 1},
    {23, "8", 74.164, 0.9376, 23, 3, 3, 0, 0},
    {101, "(m)", 72.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn9[] = {
    {19, "岩矿芯长", 83.2686, 27.1899, 19, 3, 3, 1, 1},
    {24, "9", 84.164, 0.9376, 24, 3, 3, 0, 0},
    {102, "(m)", 82.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn10[] = {
    {20, "采取率", 93.2686, 27.1899, 20, 3, 3, 3, 1},
    {25, "10", 94.164, 0.9376, 25, 3, 3, 0, 0},
    {107, "(%)", 92.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn11[] = {
    {21, "地层层位及代号", 103.2686, 37.0526, 21, 3, 3, 1.5, 1},
    {26, "11", 104.164, 0.9376, 26, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn12[] = {
    {27, "12", 124.848, 0.9376, 25, 3, 3, 0, 0},
    {29, "柱状图", 124.6054, 34.8542, 5, 4, 4, 2, 1},
    {30, HeadingText::scale(), 121.2984, 8.9428, 5, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn13[] = {
    {28, "13", 204.3262, 0.9376, 26, 3, 3, 0, 0},
    {31, "岩矿芯描述", 178.9666, 20.2329, 5, 4, 4, 10, 0},
};
constexpr HeadingRecord kColumn14[] = {
    {32, "标志", 271.9644, 33.4716, 2, 3, 3, 0, 0},
    {33, "面与", 271.9644, 28.4716, 2, 3, 3, 0, 0},
    {34, "岩芯", 271.9644, 23.4716, 2, 3, 3, 0, 0},
    {35, "中轴", 271.9644, 18.4716, 2, 3, 3, 0, 0},
    {36, "线夹", 271.9644, 13.4716, 2, 3, 3, 0, 0},
    {37, "角", 273.0818, 8.4716, 2, 3, 3, 0, 0},
    {38, "14", 273.4083, 0.9376, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn15[] = {
    {39, "15", 283.4083, 0.9376, 15, 3, 3, 0, 0},
    {43, "矿体编号", 283.5491, 25.965, 15, 3, 3, 2, 1},
};
constexpr HeadingRecord kColumn16[] = {
    {40, "16", 298.152, 0.9376, 15, 3, 3, 0, 0},
    {44, "样品编号", 298.5133, 25.965, 15, 3, 3, 2, 1},
};
constexpr HeadingRecord kColumn17[] = {
    {41, "17", 318.152, 0.9376, 15, 3, 3, 0, 0},
    {42, "化学分析结果", 318.7964, 32.956, 15, 4, 4, 8, 0},
    {45, "分析编号", 318.28, 25.965, 15, 3, 3, 2, 1},
};
constexpr HeadingRecord kColumn18[] = {
    {48, "自", 333.96, 13.6804, 15, 3, 3, 0, 0},
    {55, "18", 333.2, 0.9376, 15, 3, 3, 0, 0},
    {103, "(m)", 332.41, 5.7667, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn19[] = {
    {46, "取样位置", 342.8228, 23.80025, 15, 3, 3, 4, 0},
    {49, "至", 343.3227, 13.6804, 15, 3, 3, 0, 0},
    {56, "19", 343.2, 0.9376, 15, 3, 3, 0, 0},
    {104, "(m)", 342.41, 5.7667, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn20[] = {
    {50, "样长", 353.532, 18.3236, 15, 3, 3, 3, 1},
    {57, "20", 353.2, 0.9376, 15, 3, 3, 0, 0},
    {105, "(m)", 352.41, 5.7667, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn21[] = {
    {51, "岩心长", 363.1362, 18.3236, 15, 3, 3, 0, 1},
    {58, "21", 363.2, 0.9376, 15, 3, 3, 0, 0},
    {106, "(m)", 362.41, 5.7667, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn22[] = {
    {52, "采取率", 373.6505, 18.3236, 15, 3, 3, 0, 1},
    {59, "22", 373.2, 0.9376, 15, 3, 3, 0, 0},
    {108, "(%)", 372.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn23[] = {
    {53, HeadingText::grade(1), 383.16815, 13.611, 15, 3, 3, 0, 0},
    {60, "23", 383.2, 0.9376, 15, 3, 3, 0, 0},
    {109, "(%)", 382.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn24[] = {
    {47, "分析结果", 392.3539, 23.80025, 15, 3, 3, 4, 0},
    {54, HeadingText::grade(2), 392.4896, 13.611, 15, 3, 3, 0, 0},
    {61, "24", 393.2, 0.9376, 15, 3, 3, 0, 0},
    {110, "(%)", 392.41, 6.23, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn25[] = {
    {62, "25", 403.2, 0.9376, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn26[] = {
    {63, "26", 413.2, 0.9376, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn27[] = {
    {64, "27", 423.2, 0.9376, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn28[] = {
    {65, "28", 433.2, 0.9376, 15, 3, 3, 0, 0},
    {70, "标本", 432.4071, 33.4716, 15, 3, 3, 0, 0},
    {71, "或小", 432.4071, 28.4716, 15, 3, 3, 0, 0},
    {72, "体重", 432.4071, 23.4716, 15, 3, 3, 0, 0},
    {73, "样号", 432.4071, 18.4716, 15, 3, 3, 0, 0},
    {74, "孔深", 432.4071, 13.4716, 15, 3, 3, 0, 0},
};
constexpr HeadingRecord kColumn29[] = {
    {66, "29", 448.133, 0.9376, 15, 3, 3, 0, 0},
    {75, "钻孔结构", 447.9191, 33.1856, 15, 3, 3, 2, 1},
};
constexpr HeadingRecord kColumn30[] = {
    {67, "30", 483.81, 0.9376, 15, 3, 3, 0, 0},
    {76, "水文地质", 470.9038, 33.073, 15, 3, 3, 5, 0},
    {77, "水文变化曲线", 467.855, 21.4923, 15, 3, 3, 3, 0},
};
constexpr HeadingRecord kColumn31[] = {
    {68, "31", 513.17, 0.9376, 15, 3, 3, 0, 0},
    {78, "岩层富水性封孔", 513.2206, 37.317, 15, 3, 3, 1, 1},
};
constexpr HeadingRecord kColumn32[] = {
    {69, "32", 528.169, 0.9376, 15, 3, 3, 0, 0},
    {79, "备注", 528.183, 32.6522, 15, 3, 3, 14, 1},
};

// number, left, right, top of the left rule, band, headings, figure
constexpr ChartColumn kColumns[] = {
    {1, 0, 10, 40, Band::Runs, kColumn1, Figure{2.7, Role::Number}},
    {2, 10, 20, 40, Band::Runs, kColumn2, Figure{11.5, Role::From}},
    {3, 20, 30, 30, Band::Runs, kColumn3, Figure{20.9, Role::To}},
    {4, 30, 40, 30, Band::Runs, kColumn4, Figure{32.5, Role::Length}},
    {5, 40, 50, 40, Band::Runs, kColumn5, Figure{42.5, Role::CoreLength}},
    {6, 50, 60, 30, Band::Runs, kColumn6, Figure{51.5, Role::Recovery}},
    {7, 60, 70, 40, Band::Layers, kColumn7, Figure{61.2, Role::To, 3, true}},
    {8, 70, 80, 30, Band::Layers, kColumn8, Figure{71.2, Role::Length}},
    {9, 80, 90, 30, Band::Layers, kColumn9, Figure{81.2, Role::CoreLength}},
    {10, 90, 100, 30, Band::Layers, kColumn10, Figure{91.2, Role::Recovery}},
    {11, 100, 110, 40, Band::Layers, kColumn11, Figure{104, Role::Code}},
    {12, 110, 145, 40, Band::Layers, kColumn12, std::nullopt},
    {13, 145, 270, 40, Band::Layers, kColumn13, std::nullopt},
    {14, 270, 280, 40, Band::None, kColumn14, std::nullopt},
    {15, 280, 290, 40, Band::None, kColumn15, Figure{281.5, Role::OreBody}},
    {16, 290, 310, 30, Band::Samples, kColumn16, Figure{290, Role::Number, 2.5}},
    {17, 310, 330, 30, Band::Samples, kColumn17, Figure{311.2, Role::Analysis}},
    {18, 330, 340, 30, Band::Samples, kColumn18, Figure{331.2, Role::From}},
    {19, 340, 350, 20, Band::Samples, kColumn19, Figure{341.2, Role::To}},
    {20, 350, 360, 20, Band::Samples, kColumn20, Figure{352, Role::Length}},
    {21, 360, 370, 20, Band::Samples, kColumn21, Figure{362, Role::CoreLength}},
    {22, 370, 380, 20, Band::Samples, kColumn22, Figure{371.5, Role::Recovery}},
    {23, 380, 390, 30, Band::Samples, kColumn23, Figure{381.2, Role::Grade, 3, false, 1}},
    {24, 390, 400, 20, Band::Samples, kColumn24, Figure{391.2, Role::Grade, 3, false, 2}},
    {25, 400, 410, 20, Band::Samples, kColumn25, Figure{401.2, Role::Grade, 3, false, 3}},
    {26, 410, 420, 20, Band::Samples, kColumn26, Figure{411.2, Role::Grade, 3, false, 4}},
    {27, 420, 430, 20, Band::Samples, kColumn27, Figure{421.2, Role::Grade, 3, false, 5}},
    {28, 430, 440, 40, Band::None, kColumn28, std::nullopt},
    {29, 440, 460, 40, Band::None, kColumn29, std::nullopt},
    {30, 460, 510, 40, Band::None, kColumn30, std::nullopt},
    {31, 510, 520, 40, Band::None, kColumn31, std::nullopt},
    {32, 520, 540, 40, Band::None, kColumn32, std::nullopt},
};
// clang-format on

static_assert(std::size(kColumns) == 32);

constexpr GradeHeadingPlace kExtraGradeHeadings[] = {
    {3, 402.4896, 13.611},
    {4, 412.4896, 13.611},
    {5, 422.4896, 13.611},
};

}  // namespace

std::span<const ChartColumn> chart_columns() { return kColumns; }

std::span<const GradeHeadingPlace> extra_grade_headings() { return kExtraGradeHeadings; }

const ChartColumn& chart_column(int number) { return kColumns[static_cast<std::size_t>(number - 1)]; }

SheetKind sheet_of(Band band) {
  switch (band) {
    case Band::Runs: return SheetKind::Runs;
    case Band::Layers: return SheetKind::Layers;
    case Band::Samples: return SheetKind::Samples;
    case Band::None: break;
  }
  throw std::logic_error("a band without a sheet");
}

Span band_span(Band band) {
  Span span{kFrameRight, kFrameLeft};
  for (const ChartColumn& c : kColumns) {
    if (c.band != band) continue;
    span.left = std::min(span.left, c.left);
    span.right = std::max(span.right, c.right);
  }
  return span;
}

}  // namespace zelmar
