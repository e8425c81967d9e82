#include "gui/shell/main_window.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QUrl>

#include <iterator>
#include <string_view>

#include "core/commands.h"
#include "gui/shell/command_dialog.h"
#include "gui/shell/about_box.h"
#include "gui/shell/app_icon.h"
#include "gui/shell/desktop.h"
#include "gui/shell/form_layout.h"
#include "gui/shell/help_paths.h"

namespace zelmar::gui {
namespace {

enum class Reaction { None, Quit, Command, Window, Readme, FitFigures };

using WindowMaker = QWidget* (*)(MainWindow&, const Command*);

/// One item of the menu tree. An item is a submenu when the next row lies one level deeper. A
/// command's item runs it at once when it needs no dialog's fields, and otherwise opens `make`.
struct MenuRow {
  int level;
  std::string_view name;
  std::string_view caption;  // empty: the caption of the command
  Reaction reaction = Reaction::None;
  WindowMaker make = nullptr;
  std::string_view command = {};  // the core's command id
};

constexpr unsigned kDialogInputs = kNeedsFrame | kNeedsSignOff | kNeedsDepth;

constexpr MenuRow kMenu[] = {
    {1, "wenjian", "文件"},
    {2, "tuichu", "退出", Reaction::Quit},
    {1, "zhuzhuangtu", "柱状图"},
    {2, "shengchengtukuang", "", Reaction::Command,
     [](MainWindow& w, const Command* c) -> QWidget* { return new CommandDialog(frame_dialog(), *c, w.runner()); }, "frame"},
    {2, "shengchengzhuzhuangtu", "生成柱状图"},
    {3, "shengchengxianwenjian", "", Reaction::Command, nullptr, "lines"},
    {3, "huicidianwenjian", "", Reaction::Command, nullptr, "runs"},
    {3, "fenchengdianwenjian", "", Reaction::Command, nullptr, "layers"},
    {3, "yangpindianwenjian", "", Reaction::Command, nullptr, "samples"},
    {3, "yanxinghuawenwenjian", "", Reaction::Command, nullptr, "lithology"},
    {3, "yankuangxinmiaoshuwenjian", "", Reaction::Command, nullptr, "descriptions"},
    {3, "fenxijieguowenjian", "", Reaction::Command, nullptr, "analyses"},
    {2, "shengchengzerenbiao", "", Reaction::Command,
     [](MainWindow& w, const Command* c) -> QWidget* { return new CommandDialog(responsibility_dialog(), *c, w.runner()); }, "signoff"},
    {2, "kongshengbiao", "", Reaction::Command,
     [](MainWindow& w, const Command* c) -> QWidget* {
       return new CommandDialog(depth_check_dialog(), *c, w.runner(), w.services().workbook);
     }, "depth-tables"},
    {2, "shuzishiyinglankuan", "数字适应栏宽", Reaction::FitFigures},
    {1, "bangzhu", "帮助"},
    {2, "ruanjianbangzhu", "软件帮助"},  // has no handler
    {2, "lejiegengduo", "了解更多", Reaction::Readme},
    {2, "guanyuruanjian", "关于软件", Reaction::Window,
     [](MainWindow& w, const Command*) -> QWidget* { return new AboutBox(w.services()); }},
};

constexpr std::string_view kChartMenu = "zhuzhuangtu";
/// The setting that remembers "数字适应栏宽".
constexpr const char* kFitFiguresKey = "chart/fitFigures";

constexpr ControlRow kText1{Kind::TextBox, 1, "功能还未完善！", {0, 0, 6375, 495}};
constexpr int kClientWidth = 6450;
constexpr int kClientHeight = 495;

}  // namespace

MainWindow::MainWindow(const ShellServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services), runner_(*services.messages) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Zelmar(钻孔柱状图)"));
  setWindowIcon(app_icon());
  connect(&runner_, &CommandRunner::filesWritten, this, &MainWindow::filesWritten);

  auto* client = new QWidget(this);
  client->setMinimumSize(to_pixels(kClientWidth), to_pixels(kClientHeight));
  auto* text1 = new QLineEdit(qstring(kText1.text), client);
  text1->setObjectName(control_name(kText1.kind, kText1.number));
  text1->setGeometry(to_pixels(kText1.place));
  setCentralWidget(client);

  menuBar()->setNativeMenuBar(false);
  buildMenus();
  resize(to_pixels(kClientWidth), menuBar()->sizeHint().height() + to_pixels(kClientHeight));
  centre_on_screen(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
  QMenu* parents[4] = {};  // the open submenu of each level
  for (std::size_t i = 0; i < std::size(kMenu); ++i) {
    const MenuRow& row = kMenu[i];
    const Command* command = row.command.empty() ? nullptr : find_command(row.command);
    const QString name = qstring(row.name);
    const QString caption = qstring(row.caption.empty() && command ? command->caption : row.caption);
    if (i + 1 < std::size(kMenu) && kMenu[i + 1].level > row.level) {
      QMenu* menu = row.level == 1 ? menuBar()->addMenu(caption) : parents[row.level - 1]->addMenu(caption);
      menu->setObjectName(name);
      parents[row.level] = menu;
      if (row.name == kChartMenu) chart_menu_ = menu;
      continue;
    }
    QMenu* menu = parents[row.level - 1];
    if (row.reaction == Reaction::Window || (command && (command->needs & kDialogInputs))) {
      addWindowItem(menu, name, caption, [this, make = row.make, command] { return make(*this, command); });
      continue;
    }
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    switch (row.reaction) {
      case Reaction::Quit:
        connect(action, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
        break;
      case Reaction::Command:
        connect(action, &QAction::triggered, this, [this, command] { runWorkbookCommand(*command); });
        break;
      case Reaction::Readme:
        connect(action, &QAction::triggered, this, &MainWindow::openReadme);
        break;
      case Reaction::FitFigures:
        action->setCheckable(true);
        action->setChecked(QSettings().value(QLatin1String(kFitFiguresKey), false).toBool());
        connect(action, &QAction::toggled, this,
                [](bool on) { QSettings().setValue(QLatin1String(kFitFiguresKey), on); });
        break;
      case Reaction::None:
      case Reaction::Window:
        break;
    }
  }
}

QAction* MainWindow::addWindowItem(QMenu* menu, const QString& name, const QString& caption,
                                   WindowSlot::Factory factory) {
  auto* action = new QAction(caption, menu);
  action->setObjectName(name);
  menu->addAction(action);
  Q_ASSERT(!windows_.count(name));
  auto& slot = windows_[name];
  slot = std::make_unique<WindowSlot>(std::move(factory));
  connect(action, &QAction::triggered, this, [window = slot.get()] { window->show(); });
  return action;
}

QAction* MainWindow::addChartWindow(const QString& name, const QString& caption, WindowSlot::Factory factory) {
  return addWindowItem(chart_menu_, name, caption, std::move(factory));
}

void MainWindow::runWorkbookCommand(const Command& command) {
  CommandInputs inputs;
  inputs.workbook_path = services_.workbook;
  inputs.marker = services_.marker;
  inputs.fit_figures = QSettings().value(QLatin1String(kFitFiguresKey), false).toBool();
  runner_.run(command, inputs, this);
}

void MainWindow::openReadme() {
  services_.desktop->open(QUrl::fromLocalFile(readme_path(services_.program_folder)));
}

}  // namespace zelmar::gui
