#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>

#include "core/base/error.h"
#include "core/exchange/exchange_writer.h"
#include "render/chart_export.h"
#include "drawing/svg_drawing.h"
#include "drawing/chart_loader.h"
#include "preview/sample_hole.h"
#include "support/memory_folder.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;
using V = ExchangeValue;

constexpr double kDepth = 352.6;  // the sample hole's final depth
constexpr double kBottom = -5 * kDepth;
constexpr double kTitleX = 108.4098, kTitleY = 65.0113;
const std::string kTitle = "钻孔综合柱状图";

/// An image of a scene with the mapping from drawing units to its pixels.
struct Picture {
  QImage image;
  ChartBox extent;
  double scale;

  Picture(const ChartScene& scene, double px_per_unit)
      : image(render_image(scene, px_per_unit)), extent(scene.extent()), scale(px_per_unit) {}

  bool dark_pixel(int px, int py) const {
    return px >= 0 && py >= 0 && px < image.width() && py < image.height() && qGray(image.pixel(px, py)) < 128;
  }
  /// Ink at (x, y), allowing one pixel up or down for the rounding of a line's row.
  bool dark(double x, double y) const {
    const int px = static_cast<int>(std::floor((x - extent.left) * scale));
    const int py = static_cast<int>(std::floor((extent.top - y) * scale));
    return dark_pixel(px, py - 1) || dark_pixel(px, py) || dark_pixel(px, py + 1);
  }
  /// The box around the ink inside `region`, in drawing units; nothing when there is none.
  std::optional<ChartBox> ink(const ChartBox& region) const {
    std::optional<ChartBox> box;
    const int x0 = static_cast<int>((region.left - extent.left) * scale), x1 = static_cast<int>((region.right - extent.left) * scale);
    const int y0 = static_cast<int>((extent.top - region.top) * scale), y1 = static_cast<int>((extent.top - region.bottom) * scale);
    for (int py = y0; py <= y1; ++py) {
      for (int px = x0; px <= x1; ++px) {
        if (!dark_pixel(px, py)) continue;
        const ChartBox p{extent.left + px / scale, extent.top - (py + 1) / scale, extent.left + (px + 1) / scale,
                         extent.top - py / scale};
        box = box ? box->united(p) : p;
      }
    }
    return box;
  }
};

/// A scene of the records given, segments first.
ChartScene scene_of(const std::vector<LineRecord>& segments, const std::vector<AnnotationRecord>& annotations = {}) {
  ChartScene scene;
  for (const auto& r : segments) scene.add(r);
  for (const auto& r : annotations) scene.add(r);
  return scene;
}

/// The frame of the sample hole, written here: its four borders and its title.
void write_frame(MemoryFolder& folder) {
  OutputBatch batch(folder);
  ExchangeWriter lines(batch);
  lines.open(files::kFrameLines);
  const V pen = V::real(0.1), bottom = V::real(kBottom);
  lines.write_segment(pen, V::integer(0), V::real(40), V::integer(540), V::real(40), V::integer(540));
  lines.write_segment(pen, V::integer(0), bottom, V::integer(540), bottom, V::integer(540));
  lines.write_segment(pen, V::integer(0), V::real(40), V::integer(0), bottom, V::real(40 - kBottom));
  lines.write_segment(pen, V::integer(540), V::real(40), V::integer(540), bottom, V::real(40 - kBottom));
  lines.close();
  ExchangeWriter points(batch);
  points.open(files::kFramePoints);
  points.write_annotation(annotation(V::real(kTitleX), V::real(kTitleY), 1, V::text(kTitle),
                                    {V::integer(16), V::integer(16), V::integer(1), 0}));
  points.close();
  folder.commit(batch.files());
}

/// The sample hole's run boundaries from the workbook under the frame above.
class SampleChart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hole_ = new testing::SampleHole;
    MemoryFolder folder;
    hole_->run(folder, {"lines"});
    folder.files.erase("分层线.wal");  // only the run boundaries, so that nothing else crosses them
    folder.files.erase("样品线.wal");
    write_frame(folder);
    const LoadedChart chart = load_chart(folder);
    ASSERT_EQ(chart.found, (std::vector<std::string>{"回次线.wal", "图框.wat", "图框.wal"}));
    picture_ = new Picture(chart.scene, kDefaultPngScale);
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete hole_;
  }
  static testing::SampleHole* hole_;
  static Picture* picture_;
};

testing::SampleHole* SampleChart::hole_ = nullptr;
Picture* SampleChart::picture_ = nullptr;

TEST_F(SampleChart, TopAndBottomBordersRunAcrossTheFrame) {
  for (const double y : {40.0, kBottom}) {
    for (double x = 0.5; x < 540; x += 2.5) EXPECT_TRUE(picture_->dark(x, y)) << "x " << x << ", y " << y;
    EXPECT_FALSE(picture_->dark(-2, y)) << y;
    EXPECT_FALSE(picture_->dark(542, y)) << y;
  }
  EXPECT_FALSE(picture_->dark(270, 42));
  EXPECT_FALSE(picture_->dark(270, kBottom - 2));
}

TEST_F(SampleChart, RunBoundaryLiesAtItsDepthInTheRunColumnsOnly) {
  const Workbook& workbook = hole_->workbook;
  for (const int row : {2, 60, workbook.sheet(1).last_row() - 1}) {  // the last run ends on the bottom border
    const double y = -5 * workbook.cell(1, row, 3).as_number();  // column C, the run's lower end
    for (double x = 0.5; x < 60; x += 2.5) EXPECT_TRUE(picture_->dark(x, y)) << "row " << row << ", x " << x;
    for (double x = 61; x < 539.5; x += 2) EXPECT_FALSE(picture_->dark(x, y)) << "row " << row << ", x " << x;
    EXPECT_FALSE(picture_->dark(30, y + 1.5)) << "row " << row;
  }
}

TEST_F(SampleChart, TitleGlyphsLieAroundTheAnchor) {
  const double right = kTitleX + 7 * 16 + 6 * 1;  // seven characters 16 wide, 1 apart
  const auto ink = picture_->ink({kTitleX - 20, kTitleY - 20, right + 20, kTitleY + 16 + 20});
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->left, kTitleX);
  EXPECT_LT(ink->left, kTitleX + 3);
  EXPECT_LE(ink->right, right);
  EXPECT_GT(ink->right, right - 3);
  EXPECT_GE(ink->bottom, kTitleY - 0.5);
  EXPECT_LT(ink->bottom, kTitleY + 3);
  EXPECT_LE(ink->top, kTitleY + 16);
  EXPECT_GT(ink->top, kTitleY + 12);
}

// The anchor is the lower-left corner of a horizontal text and the upper-left corner of a
// vertical one.
TEST(TextPlacement, VerticalHeadingsGoDownFromTheAnchorHorizontalOnesRight) {
  const TextStyle horizontal{V::integer(3), V::integer(3), V::integer(1), 0};
  const TextStyle vertical{V::integer(3), V::integer(3), V::integer(1), 1};
  const ChartScene scene = scene_of({}, {annotation(V::integer(100), V::integer(0), 15, V::text("分层"), horizontal),
                                         annotation(V::integer(200), V::integer(0), 15, V::text("分层"), vertical)});
  const Picture picture(scene, 10);
  const auto h = picture.ink({90, -10, 115, 10});
  const auto v = picture.ink({190, -10, 215, 10});
  ASSERT_TRUE(h && v);
  EXPECT_GT(h->width(), 6);  // 2 x 3 + 1
  EXPECT_LE(h->height(), 3);
  EXPECT_GE(h->bottom, -0.2);
  EXPECT_GT(v->height(), 6);
  EXPECT_LE(v->width(), 3);
  EXPECT_LE(v->top, 0.2);
  EXPECT_GE(v->left, 200);
  EXPECT_GE(h->left, 100);
}

TEST(TextCells, WidthsSpacingAndDirection) {
  const struct {
    const char* what;
    std::string text;
    double x, y, height, width, spacing;
    bool vertical;
    std::vector<ChartBox> cells;
  } cases[] = {
      {"Chinese, side by side", "分层", 71.2, 33.2, 3, 3, 10, false, {{71.2, 33.2, 74.2, 36.2}, {84.2, 33.2, 87.2, 36.2}}},
      {"ASCII half as wide", "(m)", 12, 6, 3, 3, 0, false, {{12, 6, 13.5, 9}, {13.5, 6, 15, 9}, {15, 6, 16.5, 9}}},
      {"mixed", "ZK孔", 0, 0, 4, 4, 1, false, {{0, 0, 2, 4}, {3, 0, 5, 4}, {6, 0, 10, 4}}},
      {"one under another", "回次号", 3.5, 31, 3, 3, 3, true, {{3.5, 28, 6.5, 31}, {3.5, 22, 6.5, 25}, {3.5, 16, 6.5, 19}}},
      {"ASCII centred in a vertical column", "A孔", 10, 0, 4, 4, 0, true, {{11, -4, 13, 0}, {10, -8, 14, -4}}},
      {"width apart from height", "孔", 0, 0, 5, 2, 0, false, {{0, 0, 2, 5}}},
  };
  for (const auto& c : cases) {
    const auto cells = text_cells(c.text, c.x, c.y, c.height, c.width, c.spacing, c.vertical);
    ASSERT_EQ(cells.size(), c.cells.size()) << c.what;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ChartBox& a = cells[i].box;
      const ChartBox& e = c.cells[i];
      EXPECT_NEAR(a.left, e.left, 1e-9) << c.what << " " << i;
      EXPECT_NEAR(a.bottom, e.bottom, 1e-9) << c.what << " " << i;
      EXPECT_NEAR(a.right, e.right, 1e-9) << c.what << " " << i;
      EXPECT_NEAR(a.top, e.top, 1e-9) << c.what << " " << i;
    }
  }
}

// The index by bands of y (50 units from the top, y 40) gives what meets a window, each item
// once: also an item that spans many bands (the frame's side rule), one that begins in a band
// above the window (the text across y -510) and one that only touches the window's edge.
TEST(SceneIndex, VisibleGivesWhatMeetsTheWindowEachOnce) {
  const V pen = V::real(0.1);
  const ChartScene scene = scene_of(
      {{pen, V::integer(0), V::integer(40), V::integer(0), V::integer(-2000), V::integer(2040)},          // 0: side rule
       {pen, V::integer(0), V::integer(-1000), V::integer(540), V::integer(-1000), V::integer(540)}},     // 1: across
      {annotation(V::integer(100), V::integer(-511), 1, V::text("分层"))});                                // 0: y -511 to -508
  const struct {
    const char* what;
    ChartBox window;
    std::vector<std::size_t> segments, texts;
  } cases[] = {
      {"the whole chart", scene.extent(), {0, 1}, {0}},
      {"a strip across the rule", {-10, -1100, 550, -900}, {0, 1}, {}},
      {"the rule away from the side", {100, -1100, 200, -900}, {1}, {}},
      {"touching the text's top", {-10, -508, 550, -400}, {0}, {0}},
      {"the text's lower part", {-10, -520, 550, -510.5}, {0}, {0}},
      {"below the chart", {-10, -5000, 550, -4000}, {}, {}},
      {"beside the chart", {600, -1100, 700, -900}, {}, {}},
  };
  std::vector<const ChartSegment*> segments;
  std::vector<const ChartText*> texts;
  for (const auto& c : cases) {
    scene.visible(c.window, segments, texts);
    std::vector<std::size_t> s, t;
    for (const ChartSegment* p : segments) s.push_back(static_cast<std::size_t>(p - scene.segments().data()));
    for (const ChartText* p : texts) t.push_back(static_cast<std::size_t>(p - scene.texts().data()));
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, c.segments) << c.what;
    EXPECT_EQ(t, c.texts) << c.what;
  }
}

TEST(PdfPages, ARollIsOnePageAtTrueSize) {
  const ChartBox extent{-10, -1839, 550, 91};
  const PdfLayout layout = pdf_layout(extent, Paper::Roll);
  EXPECT_EQ(layout.page_width_mm, 560);
  EXPECT_EQ(layout.page_height_mm, 1930);
  EXPECT_EQ(layout.mm_per_unit, 1);
  ASSERT_EQ(layout.pages.size(), 1u);
  ASSERT_EQ(layout.pages[0].size(), 1u);
  EXPECT_EQ(layout.pages[0][0].window, extent);
}

TEST(PdfPages, PaperPagesRepeatTheHeadingAndContinueTheBody) {
  const struct {
    Paper paper;
    double width_mm, height_mm;
    ChartBox extent;
  } cases[] = {
      {Paper::A4, 210, 297, {-10, -1839, 550, 91}},
      {Paper::A3, 297, 420, {-10, -1839, 550, 91}},
      {Paper::A4, 210, 297, {-10, -100010, 550, 91}},  // a very deep hole
      {Paper::A3, 297, 420, {-10, -300, 550, 91}},      // one page
  };
  for (const auto& c : cases) {
    const PdfLayout layout = pdf_layout(c.extent, c.paper);
    EXPECT_EQ(layout.page_width_mm, c.width_mm);
    EXPECT_EQ(layout.page_height_mm, c.height_mm);
    EXPECT_NEAR(c.extent.width() * layout.mm_per_unit, c.width_mm - 2 * kPaperMargin, 1e-9);
    ASSERT_FALSE(layout.pages.empty());
    double next_top = c.extent.top;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      const auto& parts = layout.pages[p];
      ASSERT_EQ(parts.size(), p == 0 ? 1u : 2u) << "page " << p;
      if (p > 0) {
        EXPECT_EQ(parts[0].window, (ChartBox{c.extent.left, kHeadingBottom, c.extent.right, kPagedHeadingTop}));
      }
      const PagePart& body = parts.back();
      EXPECT_NEAR(body.window.top, next_top, 1e-6) << "page " << p;
      EXPECT_LE(body.top_mm + body.window.height() * layout.mm_per_unit, c.height_mm - kPaperMargin + 1e-6);
      if (p > 0) {
        EXPECT_NEAR(body.top_mm, parts[0].top_mm + (kPagedHeadingTop - kHeadingBottom) * layout.mm_per_unit, 1e-9);
      }
      next_top = body.window.bottom;
    }
    EXPECT_EQ(next_top, c.extent.bottom);
  }
}

// A typing error in a depth (5,000 km) gives no page or picture of that size.
TEST(Outputs, AnAbsurdChartIsRefused) {
  const ChartScene scene =
      scene_of({{V::real(0.1), V::integer(0), V::real(40), V::integer(0), V::real(-25e6), V::real(25e6 + 40)}});
  const std::string message = "柱状图太大，无法绘制：范围为 560 × 25000060 单位，每边至多 1000000 单位（毫米）";
  for (const auto& render : std::vector<std::function<std::string()>>{
           [&] { return svg_bytes(scene); }, [&] { return pdf_bytes(scene, Paper::Roll); },
           [&] { return pdf_bytes(scene, Paper::A4); }}) {
    try {
      render();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_THROW(pdf_layout({0, -3e6, 540, 40}, Paper::A4), Error);  // more than 2000 pages
}

TEST(PngSize, FitsOrSaysWhichScaleWould) {
  EXPECT_EQ(png_size({-10, -1839, 550, 91}, 4), QSize(2240, 7720));
  try {
    png_size({-10, -100010, 550, 91}, 4);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "PNG 图像太大：101.6 dpi 时为 2240 × 400404 像素，上限为每边 32767 像素、共 1.5 亿像素；"
                 "请把分辨率减到 8 dpi 以下，或改用 SVG、PDF");
  }
  EXPECT_THROW(png_size({0, 0, 540, 40}, 0), Error);
  EXPECT_THROW(png_size({0, 0, 540, 40}, std::nan("")), Error);
}

TEST(Outputs, PdfPagesAndSvgSize) {
  const ChartScene scene =
      scene_of({{V::real(0.1), V::integer(0), V::real(40), V::integer(540), V::real(40), V::integer(540)},
                {V::real(0.1), V::integer(0), V::real(-2500), V::integer(540), V::real(-2500), V::integer(540)}});
  // extent -10 to 550 wide, -2510 to 50 high
  const auto count = [](const std::string& s, const std::regex& re) {
    return std::distance(std::sregex_iterator(s.begin(), s.end(), re), std::sregex_iterator());
  };
  const std::regex page("/Type /Page\\b(?!s)");
  const std::string roll = pdf_bytes(scene, Paper::Roll);
  EXPECT_EQ(roll.substr(0, 5), "%PDF-");
  EXPECT_EQ(count(roll, page), 1);
  EXPECT_NE(roll.find("/MediaBox [0 0 1587"), std::string::npos);  // 560 mm in points
  const std::string a4 = pdf_bytes(scene, Paper::A4);
  EXPECT_EQ(count(a4, page), static_cast<long>(pdf_layout(scene.extent(), Paper::A4).pages.size()));
  EXPECT_GT(count(a4, page), 1);
  const std::string svg = svg_bytes(scene);
  EXPECT_NE(svg.find("width=\"560mm\" height=\"2560mm\""), std::string::npos);
}

}  // namespace
}  // namespace zelmar
