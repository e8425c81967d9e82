#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "gui/preview/chart_view.h"
#include "core/base/path_text.h"
#include "gui/preview/preview_window.h"
#include "core/run/folder_manifest.h"
#include "drawing/chart_depth.h"
#include "preview/sample_hole.h"
#include "support/temp_dir.h"

namespace zelmar::gui {
namespace {

using zelmar::testing::TempDir;

/// A folder with the sample hole's three line files, and the window on it.
class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { run("lines"); }

  void run(const char* command) {
    DiskFolder folder(dir.path());
    zelmar::testing::SampleHole().run(folder, {command});
  }
  void open() {
    window = std::make_unique<PreviewWindow>(dir.path());
    window->resize(900, 700);
    window->show();
    QApplication::processEvents();
    view = window->findChild<ChartView*>("chartView");
    status = window->findChild<QLabel*>("status");
    ASSERT_TRUE(view && status);
  }
  void trigger(const char* action) {
    QAction* a = window->findChild<QAction*>(action);
    ASSERT_TRUE(a) << action;
    a->trigger();
    QApplication::processEvents();
  }
  double fit_zoom() const { return view->viewport()->width() / view->scene().extent().width(); }
  /// Dark pixels on the screen: something is drawn.
  int ink() const {
    const QImage image = view->viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
  }

  TempDir dir;
  std::unique_ptr<PreviewWindow> window;
  ChartView* view = nullptr;
  QLabel* status = nullptr;
};

TEST_F(PreviewWindowTest, OpensOnTheFolderAndShowsItsFiles) {
  open();
  EXPECT_EQ(window->objectName(), "PreviewWindow");
  EXPECT_EQ(window->windowTitle(), "预览柱状图");
  EXPECT_EQ(view->scene().segments().size(), 118u + 14u + 55u);  // runs, layers, samples
  EXPECT_TRUE(status->text().contains("已读 3 个交换文件")) << status->text().toStdString();
  EXPECT_TRUE(status->text().contains("缺少：回次点.wat、分层点.wat、样品点.wat、图框.wat")) << status->text().toStdString();
  // true size at the top left, where the heading is
  EXPECT_FALSE(view->fits_width());
  EXPECT_NEAR(view->zoom(), view->logicalDpiX() / 25.4, 1e-9);
  EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  EXPECT_GT(ink(), 100);
}

TEST_F(PreviewWindowTest, ZoomsAndFitsTheWidthAgain) {
  open();
  trigger("fitWidth");
  EXPECT_NEAR(view->zoom(), fit_zoom(), 1e-9);
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  trigger("zoomIn");
  EXPECT_NEAR(view->zoom(), fit_zoom() * ChartView::kZoomStep, 1e-9);
  EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
  trigger("actualSize");
  EXPECT_NEAR(view->zoom(), view->logicalDpiX() / 25.4, 1e-9);
  trigger("fitWidth");
  EXPECT_NEAR(view->zoom(), fit_zoom(), 1e-9);
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  window->resize(600, 700);  // fit width holds while the window is resized
  QApplication::processEvents();
  EXPECT_NEAR(view->zoom(), fit_zoom(), 1e-9);
}

TEST_F(PreviewWindowTest, CtrlWheelZoomsAboutTheCursorWheelScrollsAndDraggingPans) {
  open();
  trigger("fitWidth");
  const QPointF at(200, 150);
  const auto unit_under = [&](QPointF p) {
    return QPointF((view->horizontalScrollBar()->value() + p.x()) / view->zoom(),
                   (view->verticalScrollBar()->value() + p.y()) / view->zoom());
  };
  const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent e(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &e);
  };
  view->verticalScrollBar()->setValue(300);
  const QPointF before = unit_under(at);
  wheel(240, Qt::ControlModifier);
  EXPECT_NEAR(view->zoom(), fit_zoom() * ChartView::kZoomStep * ChartView::kZoomStep, 1e-9);
  EXPECT_FALSE(view->fits_width());
  EXPECT_NEAR(unit_under(at).x(), before.x(), 1 / view->zoom());
  EXPECT_NEAR(unit_under(at).y(), before.y(), 1 / view->zoom());
  const double zoom = view->zoom();
  const int top = view->verticalScrollBar()->value();
  wheel(-120, Qt::NoModifier);  // without Ctrl the wheel scrolls down
  EXPECT_EQ(view->zoom(), zoom);
  EXPECT_GT(view->verticalScrollBar()->value(), top);

  const int x = view->horizontalScrollBar()->value(), y = view->verticalScrollBar()->value();
  const auto mouse = [&](QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
    QMouseEvent e(type, p, view->viewport()->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &e);
  };
  mouse(QEvent::MouseButtonPress, QPointF(300, 300), Qt::LeftButton);
  mouse(QEvent::MouseMove, QPointF(280, 250), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, QPointF(280, 250), Qt::NoButton);
  EXPECT_EQ(view->horizontalScrollBar()->value(), x + 20);
  EXPECT_EQ(view->verticalScrollBar()->value(), y + 50);
}

TEST_F(PreviewWindowTest, RefreshPicksUpChangedFilesAndKeepsTheZoom) {
  open();
  trigger("zoomIn");
  const double zoom = view->zoom();
  run("frame");
  run("runs");
  window->refresh();
  EXPECT_EQ(view->scene().segments().size(), 118u + 14u + 55u + 41u);  // and the frame's rules
  EXPECT_FALSE(view->scene().texts().empty());
  EXPECT_TRUE(status->text().contains("已读 6 个交换文件")) << status->text().toStdString();
  EXPECT_EQ(view->zoom(), zoom);

  dir.write("回次线.wal", "WMAP9021\r\n500\r\n1,0,1,0.2\r\n");
  trigger("refresh");
  EXPECT_TRUE(status->text().contains("无法读取：回次线.wal 第3行第5个值（参数行）：缺少此值")) << status->text().toStdString();
  EXPECT_EQ(view->scene().segments().size(), 14u + 55u + 41u);  // what can be read is still drawn
}

TEST_F(PreviewWindowTest, TheStatusLineSaysHowManyBlocksAnAppendedFileHolds) {
  run("runs");
  open();
  EXPECT_FALSE(status->text().contains("块")) << status->text().toStdString();
  run("runs");
  run("signoff");
  run("signoff");
  run("signoff");
  trigger("refresh");
  EXPECT_TRUE(status->text().contains("回次点.wat 有 2 块，GIS 中会重叠；责任表.wat 有 3 块，GIS 中会重叠（预览只画每个文件的最后一块）"))
      << status->text().toStdString();
}

TEST_F(PreviewWindowTest, TheStatusLineSaysWhenTheFilesAreOfTwoScales) {
  FolderManifest manifest{.hole = HoleSource::workbook("ZK1.xls"), .scale = "1:500"};
  manifest.files = {{"回次线.wal", "lines", 1, "1:200"}, {"分层线.wal", "lines", 1, "1:200"},
                    {"样品线.wal", "lines", 1, "1:500"}};
  dir.write(std::string(kManifestFileName), encode_manifest(manifest));
  open();
  EXPECT_TRUE(status->text().contains("交换文件按不同的深度比例尺绘制：1:200（回次线.wal 等 2 个）、1:500（样品线.wal）；"
                                      "GIS 中各栏的深度会对不上，请按一种比例尺全部重新生成"))
      << status->text().toStdString();
  manifest.files[2].scale = "1:200";
  dir.write(std::string(kManifestFileName), encode_manifest(manifest));
  trigger("refresh");
  EXPECT_FALSE(status->text().contains("比例尺")) << status->text().toStdString();
}

// The 导出 menu has one item per format; each writes the chart shown, and a failed export
// leaves no file and says why on the status line.
TEST_F(PreviewWindowTest, ExportsEveryFormatAndSaysWhyWhenItCannot) {
  open();
  QStringList items;
  for (QAction* a : window->findChild<QMenu*>("exportMenu")->actions()) items << a->text();
  EXPECT_EQ(items.join(" "), "导出 SVG… 导出 PNG… 导出 PDF… 导出 DXF…");

  const std::filesystem::path out = dir.path() / "pictures";
  for (const char* id : {"svg", "png", "pdf", "dxf"}) {
    const std::filesystem::path file = out / utf8_path(std::string("柱状图.") + id);
    ASSERT_TRUE(window->export_picture(id, file, Paper::A4)) << status->text().toStdString();
    QString said = "已写出 " + QString(id).toUpper() + "：" + QString::fromStdString(path_utf8(file));
    if (QString(id) == "pdf") said += "（A4 纸 3 页";
    EXPECT_TRUE(status->text().contains(said)) << status->text().toStdString();
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << id;
  }

  dir.write("plain.txt", "text");
  const auto before = TempDir::snapshot_of(dir.path());
  EXPECT_FALSE(window->export_picture("svg", dir.path() / "plain.txt" / "c.svg"));
  EXPECT_TRUE(status->text().contains("没有导出：无法使用输出文件夹")) << status->text().toStdString();
  // the name of an exchange file of ours, whether the folder holds it (回次线.wal) or not (备注.wat)
  for (const char* name : {"回次线.wal", "备注.wat"}) {
    EXPECT_FALSE(window->export_picture("dxf", dir / name));
    EXPECT_TRUE(status->text().endsWith(QString::fromUtf8(name) + " 是柱状图交换文件的名字，图不能用它；请换一个文件名"))
        << status->text().toStdString();
  }
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
}

// 转到深度 puts the depth near the top of the view at the scale the frame shows.
TEST_F(PreviewWindowTest, GoesToADepthAtTheFramesScale) {
  for (const char* scale : {"1:200", "1:500"}) {
    TempDir folder;
    DiskFolder disk(folder.path());
    zelmar::testing::SampleHole hole;
    set_depth_scale(hole.inputs, *find_depth_scale(scale));
    hole.run(disk);
    PreviewWindow w(folder.path());
    w.resize(900, 700);
    w.show();
    QApplication::processEvents();
    auto* v = w.findChild<ChartView*>("chartView");
    ASSERT_EQ(chart_depth_scale(v->scene())->label, scale);
    w.go_to_depth(100);
    const double y = -100 * find_depth_scale(scale)->units_per_metre;
    EXPECT_NEAR(v->verticalScrollBar()->value(), (v->scene().extent().top - y) * v->zoom() - ChartView::kShownAbove, 1)
        << scale;
    EXPECT_TRUE(w.findChild<QLabel*>("status")->text().endsWith(QString("深度 100 米（比例尺 ") + scale + "）"));
  }
  open();  // lines only: no frame to say the scale
  window->go_to_depth(10);
  EXPECT_TRUE(status->text().endsWith("深度 10 米（比例尺 1:200）：图框中没有比例尺，按 1:200 计")) << status->text().toStdString();
  window->set_depth_scale(*find_depth_scale("1:100"));
  window->go_to_depth(10);
  EXPECT_TRUE(status->text().endsWith("深度 10 米（比例尺 1:100）")) << status->text().toStdString();
}

// A typing error in the final depth (1,000,000 km) is not drawn: no view of that size.
TEST_F(PreviewWindowTest, AChartBeyondAnyPaperIsNotDrawn) {
  dir.write("图框.wal", "WMAP9021\r\n200\r\n1,0,1,0.1,10,10,0,0,0\r\n2\r\n0,40\r\n0,-5000000000\r\n1,5000000040\r\n");
  open();
  EXPECT_TRUE(status->text().contains("已读 4 个交换文件")) << status->text().toStdString();
  EXPECT_TRUE(status->text().endsWith("\n柱状图太大，无法绘制：范围为 560 × 5000000060 单位，每边至多 1000000 单位（毫米）"))
      << status->text().toStdString();
  EXPECT_TRUE(view->scene().empty());
  trigger("zoomIn");
  EXPECT_EQ(ink(), 0);
}

}  // namespace
}  // namespace zelmar::gui
