#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "column/chart_boxes.h"
#include "column/sheet_column_runs.h"
#include "core/sheets/sheet_columns.h"
#include "core/workbook/read_workbook.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

using namespace testing;  // the sheets and files of sheet_column_runs.h

const CellValue kCasing = t("套管");
const CellValue kCollarPipe = t("孔口管");

/// The heading row of a structure sheet with every column.
std::vector<CellValue> headings() { return {t("自"), t("至"), t("孔径(mm)"), t("类型"), t("止水"), t("起拔")}; }

/// What column 29 shows of a structure sheet: each drilled diameter 14 across for the widest and
/// 3 narrower for each smaller one (at most 3.5 apart from the widest to the narrowest of the
/// hole, each step alike), about x 450; a pipe 1 outside the walls around it and the narrower
/// pipe within it, with the 0.4 pen; labels from 4 below their interval's top, 4.5 apart,
/// centred between the walls over their height, narrowed where they are wider.
struct DrawingCase {
  const char* what;
  std::vector<std::vector<CellValue>> rows;  // below the headings
  const char* scale;
  std::vector<std::vector<std::string>> segments;  // among others
  std::size_t segment_count;
  std::vector<std::string> labels;  // all of them
};

TEST(StructureColumn, DiametersAsStepsByRankAndPipesOutsideTheWallsWithTheirLabels) {
  const DrawingCase cases[] = {
      {"two diameters and a casing set to 6 m, its depth in two lines",
       {{n(0), n(10), t("Φ160")}, {n(10), n(30), n(120), t("孔径")}, {n(0), n(6), t("120mm"), kCasing}},
       "1:200",
       {segment("0.1", "443,0", "443,-50", "50"), segment("0.1", "457,0", "457,-50", "50"),
        segment("0.1", "444.5,-50", "444.5,-150", "100"), segment("0.1", "443,-50", "444.5,-50", "1.5"),
        segment("0.1", "457,-50", "455.5,-50", "1.5"), segment("0.4", "442,0", "442,-30", "30"),
        segment("0.4", "458,0", "458,-30", "30")},
       8,
       {text("446.25", "-4", "Φ160"), text("443.5", "-8.5", "Φ120套管", "2.88"), text("444", "-13", "下入深度"),
        text("445.5", "-17.5", "6.00 m"), text("446.25", "-49.5", "10.00"), text("446.25", "-54", "Φ120")}},
      {"four diameters: 3.5 from the widest to the narrowest, which keeps 7 for its label",
       {{n(0), n(5), n(150)}, {n(5), n(10), n(130)}, {n(10), n(20), n(110)}, {n(20), n(30), n(91)}},
       "1:200",
       {segment("0.1", "444.1667,-25", "444.1667,-50", "25"), segment("0.1", "454.6667,-50", "454.6667,-100", "50"),
        segment("0.1", "446.5,-100", "446.5,-150", "50"), segment("0.1", "445.3333,-100", "446.5,-100", "1.1667")},
       8 + 6,
       {text("446.25", "-4", "Φ150"), text("447", "-24.5", "5.00"), text("446.25", "-29", "Φ130"),
        text("446.25", "-49.5", "10.00"), text("446.25", "-54", "Φ110"), text("446.25", "-99.5", "20.00"),
        text("447", "-104", "Φ91")}},
      {"a collar pipe outside the narrower casing, the wider labelled first",
       {{n(0), n(30), n(150)}, {n(0), n(3), n(146), kCollarPipe}, {n(0), n(12), n(127), kCasing}},
       "1:200",
       {segment("0.4", "441,0", "441,-15", "15"), segment("0.4", "459,0", "459,-15", "15"),
        segment("0.4", "442,0", "442,-60", "60"), segment("0.4", "458,0", "458,-60", "60")},
       6,
       {text("446.25", "-4", "Φ150"), text("443.5", "-8.5", "Φ146孔口管", "2.36"), text("444", "-13", "下入深度"),
        text("445.5", "-17.5", "3.00 m"), text("443.5", "-22", "Φ127套管", "2.88"), text("444", "-26.5", "下入深度"),
        text("444.75", "-31", "12.00 m")}},
      {"a water seal at the casing's foot: a hatched block 2 high between the wall and the casing",
       {{n(0), n(10), n(130)}, {n(10), n(30), n(110)}, {n(0), n(10), n(108), kCasing, t("是")}},
       "1:200",
       {segment("0.1", "443,-48", "442,-48", "1"), segment("0.1", "457,-50", "458,-50", "1"),
        segment("0.1", "443,-48", "442,-50", "2.2361"), segment("0.1", "457,-50", "458,-48", "2.2361")},
       8 + 8,
       {text("446.25", "-4", "Φ130"), text("443.5", "-8.5", "Φ108套管", "2.88"), text("444", "-13", "下入深度"),
        text("444.75", "-17.5", "10.00 m"), text("447", "-22", "止水"), text("446.25", "-49.5", "10.00"),
        text("446.25", "-54", "Φ110")}},
      {"a water seal above the foot, its depth in one line at a narrowed width",
       {{n(0), n(30), n(130)}, {n(0), n(10), n(108), kCasing, n(6.5)}},
       "1:200",
       {segment("0.1", "443,-30.5", "442,-30.5", "1"), segment("0.1", "443,-32.5", "442,-32.5", "1")},
       4 + 8,
       {text("446.25", "-4", "Φ130"), text("443.5", "-8.5", "Φ108套管", "2.88"), text("444", "-13", "下入深度"),
        text("444.75", "-17.5", "10.00 m"), text("443.5", "-22", "止水 6.50 m", "2.36")}},
      {"a pulled casing in dashes 2 long and 1 apart",
       {{n(0), n(30), n(110)}, {n(0), n(5), n(89), kCasing, {}, t("是")}},
       "1:200",
       {segment("0.4", "442,0", "442,-2", "2"), segment("0.4", "458,-3", "458,-5", "2"),
        segment("0.4", "442,-24", "442,-25", "1")},
       2 + 2 * 9,
       {text("446.25", "-4", "Φ110"), text("444", "-8.5", "Φ89套管"), text("444", "-13", "下入深度"),
        text("445.5", "-17.5", "5.00 m"), text("445.5", "-22", "已起拔")}},
      {"labels at the foot of the hole lifted above the bottom rule",
       {{n(0), n(29.5), n(110)}, {n(29.5), n(30), n(91)}},
       "1:200",
       {},
       6,
       {text("446.25", "-4", "Φ110"), text("446.25", "-144.5", "29.50"), text("447", "-149", "Φ91")}},
      {"at 1:500 a short first diameter: the labels below one another, narrowed in the narrower bore",
       {{n(0), n(2), n(130)}, {n(2), n(30), n(91)}, {n(0), n(2), n(127), kCollarPipe}},
       "1:500",
       {segment("0.4", "442,0", "442,-4", "4")},
       8,
       {text("447", "-3.5", "2.00"), text("446.25", "-8", "Φ130"), text("445", "-12.5", "Φ127孔口管", "1.81"),
        text("445", "-17", "下入深度", "2.5"), text("445.5", "-21.5", "2.00 m"), text("447", "-26", "Φ91")}},
  };
  for (const DrawingCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookDraft draft = hole();
    std::vector<std::vector<CellValue>> rows = {headings()};
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    add_sheet(draft, 4, "钻孔结构", rows);
    FileRows files = run("structure", draft, *find_depth_scale(c.scale));
    const auto& lines = files["钻孔结构.wal"];
    for (const auto& s : c.segments) EXPECT_TRUE(holds(lines, s)) << s[2] << " " << s[3];
    EXPECT_EQ(lines.size(), 2 + 5 * c.segment_count);
    EXPECT_EQ(files["钻孔结构.wat"], point_file(c.labels));
  }
}

TEST(StructureColumn, SealAndPulledReadAsTheSheetSaysThem) {
  const struct Case {
    CellValue seal;
    CellValue pulled;
    std::optional<double> seal_at;
    bool is_pulled;
  } cases[] = {
      {{}, {}, std::nullopt, false},          // an old sheet's row: neither
      {t("是"), t("否"), 10, false},           // at the pipe's foot
      {t("√"), t("已起拔"), 10, true},
      {n(4.5), CellValue::boolean(true), 4.5, true},
      {t("4.5m"), t("未起拔"), 4.5, false},
      {t("无"), CellValue::boolean(false), std::nullopt, false},
      {n(10.003), {}, 10, false},             // within the join tolerance of the foot: at the foot
  };
  for (const Case& c : cases) {
    WorkbookDraft draft = hole();
    add_sheet(draft, 4, "孔身结构", {{t("自"), t("至"), t("孔径"), t("类型"), t("止水深度"), t("是否起拔")},
                                      {n(0), n(10), n(108), kCasing, c.seal, c.pulled}});
    const Workbook workbook = draft;
    const auto table = SheetTable::find(workbook, NamedSheet::HoleStructure);
    ASSERT_TRUE(table);
    const std::vector<Pipe> pipes = read_structure(*table, 30, throwing_sink(workbook));
    ASSERT_EQ(pipes.size(), 1u);
    EXPECT_EQ(pipes[0].seal, c.seal_at) << c.seal.shown();
    EXPECT_EQ(pipes[0].pulled, c.is_pulled) << c.pulled.shown();
  }
}

/// Every label of column 29 inside the column and above the bottom rule, clear of every line of
/// the column and of every other label; every pipe at least 0.8 from each wall beside it. The
/// full hole (its collar pipe, two casings, a water seal and a pulled casing) and a hole of 60 m
/// with five diameters, the sheet going on with one of them, and three pipes, at each scale.
TEST(StructureColumn, LabelsStandClearOfEveryLineAndPipesClearOfTheirWalls) {
  WorkbookDraft many = hole();
  many.set_row(1, 2, {n(1), n(0), n(60), n(60), n(59), n(98.33)});
  many.set_row(2, 2, {t("Q"), n(60), n(60), n(59), n(98.33)});
  std::vector<std::vector<CellValue>> rows = {headings()};
  const double diameters[] = {150, 150, 130, 110, 91, 75};
  for (int i = 0; i < 6; ++i) rows.push_back({n(i * 10), n(i * 10 + 10), n(diameters[i])});
  rows.push_back({n(0), n(1.2), n(146), kCollarPipe, t("是")});
  rows.push_back({n(0), n(12), n(127), kCasing, n(4), t("是")});
  rows.push_back({n(20), n(29.6), n(108), kCasing, t("是")});
  add_sheet(many, 4, "钻孔结构", rows);
  const struct {
    Workbook workbook;
    double depth;
  } holes[] = {{read_workbook(data("hole-sheet/hole-sheet.xls")), 352.6}, {many, 60}};
  for (const auto& [workbook, depth] : holes)
    for (const DepthScale& scale : depth_scales()) {
      SCOPED_TRACE(workbook.name() + " " + std::string(scale.label));
      const FileRows files = run("structure", workbook, scale);
      const std::vector<Segment> lines = segments_of(files.at("钻孔结构.wal"));
      const std::vector<TextBox> labels = boxes_of(files.at("钻孔结构.wat"));
      const double bottom = scale.y(depth);
      for (std::size_t i = 0; i < labels.size(); ++i) {
        const TextBox& a = labels[i];
        EXPECT_TRUE(a.left >= 440 && a.right <= 460 && a.top <= 0 && a.bottom > bottom) << a.text << " " << a.bottom;
        for (const Segment& s : lines) EXPECT_FALSE(crosses(s, a)) << a.text << " " << a.bottom << " " << s.x1 << "," << s.y1;
        for (std::size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(overlap(a, labels[j])) << a.text << " " << labels[j].text;
      }
      for (const Segment& pipe : lines) {
        if (pipe.pen != 0.4) continue;
        for (const Segment& wall : lines)
          if (wall.pen == 0.1 && wall.x1 == wall.x2 && std::min(pipe.y1, wall.y1) - std::max(pipe.y2, wall.y2) > 1e-6)
            EXPECT_GE(std::abs(pipe.x1 - wall.x1), 0.8 - 1e-9) << pipe.x1 << "," << pipe.y1 << " " << wall.x1;
      }
    }
}

}  // namespace
}  // namespace zelmar
