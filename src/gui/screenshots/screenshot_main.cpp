// zelmar-screenshots DIR [WORKBOOK]: renders every window of the tool with its defaults, and the
// open 柱状图 menu, to PNG files in DIR for the user guide. The preview shows the current
// folder's files, the data check WORKBOOK (default: the fixed workbook). Run it under an X
// server (xvfb-run).
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <cstdio>

#include "core/workbook/isolation/load_workbook.h"
#include "gui/shell/app_icon.h"
#include "gui/shell/chart_windows.h"
#include "gui/shell/desktop.h"
#include "gui/shell/form_layout.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_translation.h"
#include "gui/shell/message_sink.h"

namespace {
using namespace zelmar::gui;

class NoMessages : public MessageSink {
 public:
  void show(QWidget*, Kind, const QString&) override {}
  int ask(QWidget*, const Question&) override { return 0; }
};

class NoDesktop : public Desktop {
 public:
  bool open(const QUrl&) override { return true; }
};

/// Lets the windows show and paint.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

/// The window's client area under a plain title bar with its icon and caption.
QImage with_title_bar(QWidget* window) {
  const QPixmap client = window->grab();
  constexpr int kBar = 26;
  QImage image(client.width() + 2, client.height() + kBar + 1, QImage::Format_ARGB32);
  image.fill(QColor(0x70, 0x76, 0x7d));
  QPainter painter(&image);
  const QRect bar(1, 1, client.width(), kBar - 1);
  painter.fillRect(bar, QColor(0xe3, 0xe7, 0xec));
  painter.drawPixmap(7, 5, app_pixmap(QSize(16, 16)));
  painter.setFont(song_font(9));
  painter.setPen(Qt::black);
  painter.drawText(bar.adjusted(30, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
  painter.drawText(QRect(bar.right() - 24, bar.top(), 22, bar.height()), Qt::AlignCenter, QStringLiteral("✕"));
  painter.drawPixmap(1, kBar, client);
  return image;
}

struct Shot {
  const char* action;  // the menu item that shows the window; null for the main window
  const char* form;
  const char* file;
};

constexpr Shot kShots[] = {
    {nullptr, "Form2", "main-window.png"},
    {"shengchengtukuang", "Form3", "frame-dialog.png"},
    {"shengchengzerenbiao", "Form1", "responsibility-dialog.png"},
    {"kongshengbiao", "Form4", "depth-check-dialog.png"},
    {"guanyuruanjian", "Form5", "about-box.png"},
    {"yulanzhuzhuangtu", "PreviewWindow", "preview-window.png"},
    {"jianchazuankongshuju", "CheckWindow", "check-window.png"},
    {"piliangshengcheng", "BatchWindow", "batch-window.png"},
};

QWidget* top_level(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

bool save(const QImage& image, const QDir& dir, const char* file) {
  const QString path = dir.filePath(QString::fromLatin1(file));
  if (image.save(path)) {
    std::printf("%s\n", qPrintable(path));
    return true;
  }
  std::fprintf(stderr, "无法写入 %s\n", qPrintable(path));
  return false;
}

/// The main window with 柱状图 and its submenu 生成柱状图 open, as the screen shows them.
QImage open_chart_menu(MainWindow& main) {
  auto* chart = main.findChild<QMenu*>(QStringLiteral("zhuzhuangtu"));
  auto* columns = main.findChild<QMenu*>(QStringLiteral("shengchengzhuzhuangtu"));
  main.menuBar()->setActiveAction(chart->menuAction());
  settle(300);
  chart->setActiveAction(columns->menuAction());
  settle(600);
  const QRect area = main.frameGeometry().united(chart->geometry()).united(columns->geometry()).adjusted(0, 0, 8, 8);
  QImage image = main.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  chart->hide();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "用法：zelmar-screenshots 输出文件夹 [钻孔工作簿]\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "无法创建文件夹 %s\n", argv[1]);
    return 1;
  }
  // the windows start as on a first start, and the user's own settings stay untouched
  QTemporaryDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  install_qt_translation(app);
  NoMessages messages;
  NoDesktop desktop;
  ShellServices services = ShellServices::standard(messages, desktop);
  if (argc == 3) services.workbook = QString::fromLocal8Bit(argv[2]).toStdString();
  MainWindow main(services);
  add_chart_windows(main);
  main.move(40, 40);
  main.show();
  settle(300);
  bool ok = save(open_chart_menu(main), dir, "chart-menu.png");
  for (const Shot& shot : kShots) {
    if (shot.action) main.findChild<QAction*>(QString::fromLatin1(shot.action))->trigger();
    settle(300);
    QWidget* window = top_level(QString::fromLatin1(shot.form));
    ok = window && save(with_title_bar(window), dir, shot.file) && ok;
  }
  return ok ? 0 : 1;
}
