#include "gui/preview/preview_window.h"

#include "core/appended_files.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/error.h"
#include "core/exchange/output_folder.h"
#include "gui/preview/chart_view.h"
#include "render/chart_export.h"
#include "drawing/chart_loader.h"

namespace zelmar::gui {

PreviewWindow::PreviewWindow(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), view_(new ChartView(this)), status_(new QLabel(this)) {
  setObjectName(QStringLiteral("PreviewWindow"));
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
  for (const ExchangeFile& file : files::kAll) {
    if (file.mode != OpenMode::Append) continue;
    const auto bytes = disk.read(std::string(file.name));
    const int blocks = bytes ? exchange_block_count(*bytes, file.layout) : 0;
    if (blocks > 1) appended << QStringLiteral("%1 有 %2 块").arg(QString::fromStdString(std::string(file.name))).arg(blocks);
  }
  if (!appended.isEmpty()) lines << appended.join(QStringLiteral("，")) + QStringLiteral("：每个文件只画最后一块");
  bool refused = false;
  try {
    check_drawable(chart.scene.extent());
  } catch (const Error& e) {
    lines << QString::fromStdString(e.what());
    chart.scene = ChartScene();
    refused = true;
  }
  status_->setText(lines.join(QLatin1Char('\n')));
  status_->setStyleSheet(chart.failed.empty() && !refused ? QString() : QStringLiteral("color: #b00000"));
  view_->set_scene(std::move(chart.scene));
}

}  // namespace zelmar::gui
