#include "gui/preview/preview_window.h"
#include "gui/shell/native_path.h"

#include "core/appended_files.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QToolButton>
#include <QKeySequence>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "core/run/folder_manifest.h"
#include "gui/preview/chart_view.h"
#include "render/chart_export.h"
#include "drawing/chart_depth.h"
#include "drawing/chart_loader.h"
#include "drawing/picture_output.h"
#include "render/picture_painting.h"

namespace zelmar::gui {

PreviewWindow::PreviewWindow(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), view_(new ChartView(this)), status_(new QLabel(this)) {
  setObjectName(QStringLiteral("PreviewWindow"));
  set_painter(&paint_picture);  // PNG and PDF painted here: this program has Qt anyway
  setWindowTitle(QStringLiteral("预览柱状图"));
  resize(960, 720);

  auto* tools = new QToolBar(this);
  tools->setObjectName(QStringLiteral("previewTools"));
  const auto action = [&](const char* name, const char* text, const QKeySequence& keys, auto slot) {
    QAction* a = tools->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromUtf8(name));
    a->setShortcut(keys);
    connect(a, &QAction::triggered, view_, slot);
    return a;
  };
  action("fitWidth", "适合宽度", QKeySequence(Qt::CTRL | Qt::Key_9), &ChartView::fit_width);
  action("actualSize", "1:1", QKeySequence(Qt::CTRL | Qt::Key_0), &ChartView::actual_size);
  action("zoomIn", "放大", QKeySequence::ZoomIn, &ChartView::zoom_in);
  action("zoomOut", "缩小", QKeySequence::ZoomOut, &ChartView::zoom_out);
  QAction* depth = tools->addAction(QStringLiteral("转到深度…"));
  depth->setObjectName(QStringLiteral("goToDepth"));
  depth->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  connect(depth, &QAction::triggered, this, &PreviewWindow::ask_depth);
  tools->addSeparator();
  auto* exports = new QMenu(QStringLiteral("导出"), this);
  exports->setObjectName(QStringLiteral("exportMenu"));
  for (const PictureExporter& e : picture_exporters()) {
    QAction* a = exports->addAction(QStringLiteral("导出 %1…").arg(QString::fromUtf8(e.name.data(), e.name.size())));
    a->setObjectName(QStringLiteral("export_") + QString::fromUtf8(e.id.data(), e.id.size()));
    const std::string_view id = e.id;
    connect(a, &QAction::triggered, this, [this, id] { ask_export(id); });
  }
  auto* export_button = new QToolButton(this);
  export_button->setObjectName(QStringLiteral("export"));
  export_button->setText(QStringLiteral("导出"));
  export_button->setMenu(exports);
  export_button->setPopupMode(QToolButton::InstantPopup);
  tools->addWidget(export_button);
  tools->addSeparator();
  QAction* reload = tools->addAction(QStringLiteral("刷新"));
  reload->setObjectName(QStringLiteral("refresh"));
  reload->setShortcut(QKeySequence::Refresh);
  connect(reload, &QAction::triggered, this, &PreviewWindow::refresh);

  view_->setObjectName(QStringLiteral("chartView"));
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(tools);
  layout->addWidget(view_, 1);
  layout->addWidget(status_);
  refresh();
  view_->show_top_left();
}

void PreviewWindow::refresh() {
  LoadedChart chart = load_chart(DiskFolder(folder_));
  QStringList lines;
  const QString folder = QString::fromStdString(path_utf8(folder_));
  if (chart.found.empty() && chart.failed.empty()) {
    lines << QStringLiteral("文件夹 %1 中还没有柱状图的交换文件").arg(folder);
  } else {
    lines << QStringLiteral("文件夹 %1：已读 %2 个交换文件").arg(folder).arg(chart.found.size());
    if (!chart.missing.empty()) lines << QStringLiteral("缺少：") + QString::fromStdString(listed(chart.missing));
  }
  for (const auto& f : chart.failed) lines << QStringLiteral("无法读取：") + QString::fromStdString(f.message);
  const DiskFolder disk(folder_);
  QStringList appended;
  for (const ExchangeFile& file : files::kTable) {
    if (file.mode != OpenMode::Append) continue;
    const auto bytes = disk.read(std::string(file.name));
    const int blocks = bytes ? exchange_block_count(*bytes, file.layout) : 0;
    if (blocks > 1)
      appended << QStringLiteral("%1 有 %2 块，GIS 中会重叠").arg(QString::fromStdString(std::string(file.name))).arg(blocks);
  }
  if (!appended.isEmpty()) lines << appended.join(QStringLiteral("；")) + QStringLiteral("（预览只画每个文件的最后一块）");
  if (const std::string mixed = mixed_scales(read_manifest(disk).manifest); !mixed.empty()) lines << QString::fromStdString(mixed);
  bool refused = false;
  try {
    check_drawable(chart.scene.extent());
  } catch (const Error& e) {
    lines << QString::fromStdString(e.what());
    chart.scene = ChartScene();
    refused = true;
  }
  files_text_ = lines.join(QLatin1Char('\n'));
  files_failed_ = !chart.failed.empty() || refused;
  show_status({}, false);
  view_->set_scene(std::move(chart.scene));
}

void PreviewWindow::show_status(const QString& result, bool failed) {
  status_->setText(result.isEmpty() ? files_text_ : files_text_ + QLatin1Char('\n') + result);
  status_->setStyleSheet(files_failed_ || failed ? QStringLiteral("color: #b00000") : QString());
}

bool PreviewWindow::export_picture(std::string_view id, const std::filesystem::path& file, Paper paper) {
  const PictureExporter* exporter = find_picture_exporter(id);
  try {
    if (!exporter) throw Error("没有这种图的格式：" + std::string(id));
    if (view_->scene().empty()) throw Error("没有可导出的柱状图：文件夹中还没有能读的交换文件");
    PictureOptions options;
    options.paper = paper;
    const PicturesWritten written = write_pictures(view_->scene(), {{exporter, path_utf8(file)}}, options);
    QStringList lines;
    for (const auto& line : written.reports) lines << QString::fromStdString(line);
    for (const auto& line : written.notes) lines << QString::fromStdString(line);
    show_status(lines.join(QLatin1Char('\n')), false);
    return true;
  } catch (const Error& e) {
    show_status(QStringLiteral("没有导出：") + QString::fromStdString(e.what()), true);
  } catch (const std::exception&) {
    show_status(QStringLiteral("没有导出：内存不足或系统错误"), true);
  }
  return false;
}

void PreviewWindow::ask_export(std::string_view id) {
  const PictureExporter* e = find_picture_exporter(id);
  const QString extension = QString::fromUtf8(e->extension.data(), e->extension.size());
  const QString suggested = QString::fromStdString(path_utf8(folder_ / utf8_path("柱状图"))) + extension;
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("导出 %1").arg(QString::fromUtf8(e->name.data(), e->name.size())),
                                              suggested, QString::fromUtf8(e->filter.data(), e->filter.size()));
  if (file.isEmpty()) return;
  if (!file.endsWith(extension, Qt::CaseInsensitive) && QFileInfo(file).suffix().isEmpty()) file += extension;
  Paper paper = Paper::Roll;
  if (e->asks_paper) {
    const QStringList papers{QStringLiteral("实际尺寸（一整页，如卷筒绘图仪）"), QStringLiteral("A4（按纸宽缩放、分页）"),
                             QStringLiteral("A3（按纸宽缩放、分页）")};
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("PDF 纸张"), QStringLiteral("纸张："), papers, 0, false, &ok);
    if (!ok) return;
    paper = chosen == papers[1] ? Paper::A4 : chosen == papers[2] ? Paper::A3 : Paper::Roll;
  }
  export_picture(id, native_path(file), paper);
}

}  // namespace zelmar::gui

namespace zelmar::gui {

void PreviewWindow::go_to_depth(double metres) {
  const std::optional<DepthScale> found = told_scale_ ? told_scale_ : chart_depth_scale(view_->scene());
  const DepthScale scale = found.value_or(default_depth_scale());
  view_->show_y(scale.y(metres));
  QString said = QStringLiteral("深度 %1 米（比例尺 %2）").arg(metres).arg(QString::fromUtf8(scale.label.data(), scale.label.size()));
  if (!found) said += QStringLiteral("：图框中没有比例尺，按 1:200 计");
  show_status(said, false);
}

void PreviewWindow::ask_depth() {
  bool ok = false;
  const double metres = QInputDialog::getDouble(this, QStringLiteral("转到深度"), QStringLiteral("深度（米）："), 0, 0,
                                                kMaxChartUnits, 2, &ok);
  if (ok) go_to_depth(metres);
}

}  // namespace zelmar::gui
