#include "gui/shell/main_window.h"
#include "gui/shell/native_path.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QSettings>
#include <QUrl>

#include <iterator>
#include <string_view>
#include <system_error>

#include "core/commands.h"
#include "core/database/drillhole_database.h"
#include "core/error.h"
#include "core/run/run.h"
#include "core/hole/hole_sheet.h"
#include "core/workbook/read_workbook.h"
#include "gui/shell/about_box.h"
#include "gui/shell/app_icon.h"
#include "gui/shell/batch_window.h"
#include "gui/shell/choosers.h"
#include "gui/shell/command_dialog.h"
#include "gui/shell/desktop.h"
#include "gui/shell/dialog_values.h"
#include "gui/shell/form_layout.h"
#include "gui/shell/help_paths.h"
#include "gui/shell/menu_table.h"
#include "gui/shell/message_sink.h"

namespace zelmar::gui {
namespace {

constexpr unsigned kDialogInputs = kNeedsFrame | kNeedsSignOff | kNeedsDepth;

template <const DialogLayout& (*layout)()>
QWidget* dialog(MainWindow& w, const Command* c) {
  return new CommandDialog(layout(), *c, w.runner(), w.workspace());
}

QWidget* batch_window(MainWindow& w, const Command*) {
  return new BatchWindow(w.services(), w.workspace().output_folder(),
                         [scale = w.runner().scale(), marker = w.services().marker,
                          replace = w.workspace().replace_appended()](const Workbook& workbook) {
                           CommandInputs in;
                           set_depth_scale(in, scale);
                           in.marker = marker;
                           in.replace_appended = replace;
                           in.survey_from_workbook = true;  // as `all`
                           in.analyses_from_workbook = true;
                           fill_from_workbook(in, workbook);
                           return in;
                         });
}

/// The batch window; when the current hole is one of a database, it offers that database's holes.
QWidget* batch_window_of(MainWindow& w, const Command* c) {
  auto* window = static_cast<BatchWindow*>(batch_window(w, c));
  if (w.workspace().database_hole()) window->set_database(w.workspace().workbook());
  return window;
}

// clang-format off
constexpr MenuRow kMenu[] = {
    {1, "wenjian", "文件", 'F'},
    {2, "dakaigongzuobu", "打开钻孔工作簿…", 'O', Reaction::OpenWorkbook, nullptr, {}, "Ctrl+O"},
    {2, "dakaishujuku", "打开钻孔数据库…", 'K', Reaction::OpenDatabase},
    {2, "zuijingongzuobu", "最近使用的工作簿", 'R', Reaction::Recent},
    {2, "shuchuwenjianjia", "输出文件夹…", 'D', Reaction::OutputFolder},
    {2, "dakaishuchuwenjianjia", "打开输出文件夹", 'E', Reaction::OpenOutputFolder},
    {2, "quanbushengcheng", "全部生成", 'G', Reaction::GenerateAll, nullptr, {}, "Ctrl+G"},
    {2, "piliangshengcheng", "批量生成…", 'B', Reaction::Window, &batch_window_of},
    {2, "fugaizhuijiawenjian", "覆盖追加文件", 'A', Reaction::ReplaceAppended},
    {2, "tuichu", "退出", 'X', Reaction::Quit},
    {1, "zhuzhuangtu", "柱状图", 'Z'},
    {2, "shengchengtukuang", "", 'K', Reaction::Command, &dialog<frame_dialog>, "frame"},
    {2, "shengchengzhuzhuangtu", "生成柱状图", 'S'},
    {3, "shengchengxianwenjian", "", 'L', Reaction::Command, nullptr, "lines"},
    {3, "huicidianwenjian", "", 'H', Reaction::Command, nullptr, "runs"},
    {3, "fenchengdianwenjian", "", 'F', Reaction::Command, nullptr, "layers"},
    {3, "yangpindianwenjian", "", 'Y', Reaction::Command, nullptr, "samples"},
    {3, "yanxinghuawenwenjian", "", 'X', Reaction::Command, nullptr, "lithology"},
    {3, "yankuangxinmiaoshuwenjian", "", 'M', Reaction::Command, nullptr, "descriptions"},
    {3, "fenxijieguowenjian", "", 'J', Reaction::Command, nullptr, "analyses"},
    {3, "biaozhimianjiajiaowenjian", "", 'A', Reaction::Command, nullptr, "angles"},
    {3, "biaobenwenjian", "", 'B', Reaction::Command, nullptr, "specimens"},
    {3, "zuankongjiegouwenjian", "", 'G', Reaction::Command, nullptr, "structure"},
    {3, "jianyishuiwenwenjian", "", 'W', Reaction::Command, nullptr, "hydrology"},
    {3, "fushuixingfengkongwenjian", "", 'S', Reaction::Command, nullptr, "water"},
    {3, "beizhuwenjian", "", 'Z', Reaction::Command, nullptr, "remarks"},
    {2, "shengchengzerenbiao", "", 'R', Reaction::Command, &dialog<responsibility_dialog>, "signoff"},
    {2, "kongshengbiao", "", 'D', Reaction::Command, &dialog<depth_check_dialog>, "depth-tables"},
    {2, "shuzishiyinglankuan", "数字适应栏宽", 'W', Reaction::FitFigures},
    {1, "bangzhu", "帮助", 'H'},
    {2, "ruanjianbangzhu", "软件帮助", 'H', Reaction::Guide, nullptr, {}, "F1"},
    {2, "lejiegengduo", "了解更多", 'M', Reaction::Readme},
    {2, "guanyuruanjian", "关于软件", 'A', Reaction::Window,
     [](MainWindow& w, const Command*) -> QWidget* { return new AboutBox(w.services()); }},
};
// clang-format on

constexpr std::string_view kChartMenu = "zhuzhuangtu";
/// The setting that remembers "数字适应栏宽".
constexpr const char* kFitFiguresKey = "chart/fitFigures";

constexpr ControlRow kText1{Kind::TextBox, 1, "功能还未完善！", {0, 0, 6375, 495}};
constexpr int kClientWidth = 6450;
constexpr int kClientHeight = 495;

QString text(const std::filesystem::path& path) { return QString::fromStdString(path_utf8(path)); }

/// "打开钻孔工作簿(&O)…": the mnemonic in brackets, before a closing ellipsis.
QString with_mnemonic(QString caption, char mnemonic) {
  const QString mark = QStringLiteral("(&%1)").arg(QChar::fromLatin1(mnemonic));
  if (caption.endsWith(u'…')) return caption.insert(caption.size() - 1, mark);
  return caption + mark;
}

bool is_workbook_file(const QString& path) {
  return has_workbook_suffix(utf8_path(path.toStdString()));
}

FileDialogs& file_dialogs() {
  static FileDialogs dialogs;
  return dialogs;
}

}  // namespace

std::span<const MenuRow> menu_table() { return kMenu; }

MainWindow::MainWindow(const ShellServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      workspace_(services.workbook, services.output_folder),
      runner_(*services.messages) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Zelmar(钻孔柱状图)"));
  setWindowIcon(app_icon());
  setAcceptDrops(true);
  connect(&runner_, &CommandRunner::filesWritten, this, &MainWindow::filesWritten);
  runner_.set_output_folder(workspace_.output_folder());
  runner_.set_replace_appended(workspace_.replace_appended());
  runner_.set_ask_before_appending(workspace_.ask_before_appending());
  runner_.set_folder_chooser([this](QWidget*) { return chooseOutputFolder(); });
  runner_.set_regenerate_all([this](QWidget*) { return generate_all(true); });
  connect(&runner_, &CommandRunner::appendingChoiceRemembered, this, [this](bool replace) {
    workspace_.set_ask_before_appending(false);
    if (!replace) return;
    if (auto* a = findChild<QAction*>(QStringLiteral("fugaizhuijiawenjian"))) a->setChecked(true);
    workspace_.set_replace_appended(true);
  });

  auto* client = new QWidget(this);
  client->setMinimumSize(to_pixels(kClientWidth), to_pixels(kClientHeight));
  auto* text1 = new QLineEdit(qstring(kText1.text), client);
  text1->setObjectName(control_name(kText1.kind, kText1.number));
  text1->setGeometry(to_pixels(kText1.place));
  setCentralWidget(client);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("zhuangtai"));
  statusBar()->addWidget(status_, 1);
  connect(&workspace_, &Workspace::workbookChanged, this, &MainWindow::showStatus);
  connect(&workspace_, &Workspace::outputFolderChanged, this, [this] {
    runner_.set_output_folder(workspace_.output_folder());
    showStatus();
  });
  showStatus();

  menuBar()->setNativeMenuBar(false);
  buildMenus();
  resize(to_pixels(kClientWidth), menuBar()->sizeHint().height() + to_pixels(kClientHeight) +
                                      statusBar()->sizeHint().height());
  centre_on_screen(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
  QMenu* parents[4] = {};  // the open submenu of each level
  for (std::size_t i = 0; i < std::size(kMenu); ++i) {
    const MenuRow& row = kMenu[i];
    const Command* command = row.command.empty() ? nullptr : find_command(row.command);
    const QString name = qstring(row.name);
    const QString caption =
        with_mnemonic(qstring(row.caption.empty() && command ? command->caption : row.caption), row.mnemonic);
    if ((i + 1 < std::size(kMenu) && kMenu[i + 1].level > row.level) || row.reaction == Reaction::Recent) {
      QMenu* menu = row.level == 1 ? menuBar()->addMenu(caption) : parents[row.level - 1]->addMenu(caption);
      menu->setObjectName(name);
      parents[row.level] = menu;
      if (row.name == kChartMenu) chart_menu_ = menu;
      if (row.reaction == Reaction::Recent) {
        recent_menu_ = menu;
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
        fillRecentMenu();
      }
      continue;
    }
    QMenu* menu = parents[row.level - 1];
    if (row.reaction == Reaction::Window || (command && (command->needs & kDialogInputs))) {
      addWindowItem(menu, name, caption, [this, make = row.make, command] { return make(*this, command); });
      continue;
    }
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!row.shortcut.empty()) action->setShortcut(QKeySequence(qstring(row.shortcut)));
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
      case Reaction::Guide:
        connect(action, &QAction::triggered, this, &MainWindow::openGuide);
        break;
      case Reaction::OpenWorkbook:
        connect(action, &QAction::triggered, this, &MainWindow::chooseWorkbook);
        break;
      case Reaction::OpenDatabase:
        connect(action, &QAction::triggered, this, &MainWindow::chooseDatabase);
        break;
      case Reaction::OutputFolder:
        connect(action, &QAction::triggered, this, &MainWindow::chooseOutputFolder);
        break;
      case Reaction::OpenOutputFolder:
        connect(action, &QAction::triggered, this,
                [this] { open_address(services_, this, QUrl::fromLocalFile(text(workspace_.output_folder()))); });
        break;
      case Reaction::GenerateAll:
        connect(action, &QAction::triggered, this, [this] { generate_all(); });
        break;
      case Reaction::ReplaceAppended:
        action->setCheckable(true);
        action->setChecked(workspace_.replace_appended());
        connect(action, &QAction::toggled, this, [this](bool on) {
          workspace_.set_replace_appended(on);
          runner_.set_replace_appended(on);
        });
        break;
      case Reaction::FitFigures:
        action->setCheckable(true);
        action->setChecked(QSettings().value(QLatin1String(kFitFiguresKey), false).toBool());
        connect(action, &QAction::toggled, this,
                [](bool on) { QSettings().setValue(QLatin1String(kFitFiguresKey), on); });
        break;
      case Reaction::None:
      case Reaction::Window:
      case Reaction::Recent:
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

CommandInputs MainWindow::inputs_for(const Workbook* workbook) {
  // each dialog's fields: as the open dialog holds them, else as it would open
  CommandInputs inputs = dialog_start(workspace_, workbook, runner_.scale());
  for (const auto& [name, slot] : windows_)
    if (auto* open = qobject_cast<CommandDialog*>(slot->window())) open->apply_to(inputs);
  inputs.fit_figures = QSettings().value(QLatin1String(kFitFiguresKey), false).toBool();
  runner_.set_scale(inputs.scale);
  return inputs;
}

Run MainWindow::desktop_run() {
  Run run;
  run.workbook = workspace_.workbook();
  run.database_hole = workspace_.database_hole();
  run.marker = services_.marker;
  run.inputs = [this](const Workbook* workbook) { return inputs_for(workbook); };
  return run;
}

void MainWindow::runWorkbookCommand(const Command& command) {
  Run run = desktop_run();
  run.commands = {&command};
  runner_.run(std::move(run), this);
}

bool MainWindow::generate_all(bool afresh) {
  Run run = desktop_run();
  run.all = true;
  run.afresh = afresh;
  // grade headings typed in the frame dialog are the user's; the defaults give way to the workbook's
  run.grade_headings_given = inputs_for(nullptr).frame.analyses != CommandInputs{}.frame.analyses;
  return runner_.run(std::move(run), this, true);
}

void MainWindow::openReadme() {
  open_address(services_, this, QUrl::fromLocalFile(readme_path(services_.program_folder)));
}

void MainWindow::openGuide() { open_address(services_, this, default_web_page(services_.program_folder)); }

Choosers& MainWindow::choosers() { return services_.choosers ? *services_.choosers : file_dialogs(); }

void MainWindow::open_workbook(const QString& path) {
  if (path.isEmpty()) return;
  workspace_.set_workbook(native_path(path));
}

void MainWindow::chooseWorkbook() { open_workbook(choosers().workbook(this, text(workspace_.workbook()))); }

void MainWindow::open_database(const QString& chosen) {
  if (chosen.isEmpty()) return;
  const std::filesystem::path path = database_path(chosen);
  std::vector<HoleSummary> holes;
  try {
    holes = hole_summaries(DrillholeDatabase(path));
    if (holes.empty()) throw Error("钻孔数据库 " + path_utf8(path) + " 的定位表中没有钻孔");
  } catch (const Error& e) {
    services_.messages->show(this, MessageSink::Kind::Failure, QString::fromUtf8(e.what()));
    return;
  }
  QStringList lines;
  for (const HoleSummary& h : holes)
    lines << QStringLiteral("%1    终孔孔深 %2    回次 %3  分层 %4  样品 %5")
                 .arg(QString::fromStdString(h.id), h.depth.empty() ? QStringLiteral("—") : QString::fromStdString(h.depth))
                 .arg(h.runs)
                 .arg(h.layers)
                 .arg(h.samples);
  const int chosen_hole = choosers().hole(this, text(path), lines);
  if (chosen_hole < 0 || chosen_hole >= static_cast<int>(holes.size())) return;
  workspace_.set_database_hole(path, holes[static_cast<std::size_t>(chosen_hole)].id);
}

void MainWindow::chooseDatabase() { open_database(choosers().database(this, text(workspace_.workbook()))); }

bool MainWindow::chooseOutputFolder() {
  const QString folder = choosers().folder(this, text(workspace_.output_folder()), QStringLiteral("选择输出文件夹"));
  if (folder.isEmpty()) return false;
  workspace_.set_output_folder(native_path(folder));
  return true;
}

void MainWindow::fillRecentMenu() {
  recent_menu_->clear();
  const QStringList recent = workspace_.recent();
  for (int i = 0; i < recent.size(); ++i) {
    QAction* a = recent_menu_->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(recent[i]));
    a->setObjectName(QStringLiteral("zuijin%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, path = recent[i]] { open_workbook(path); });
  }
  if (recent.isEmpty()) recent_menu_->addAction(QStringLiteral("（无）"))->setEnabled(false);
}

QString MainWindow::status_text() const {
  if (const auto& hole = workspace_.database_hole())
    return QStringLiteral("钻孔数据库：%1，钻孔 %2\n输出文件夹：%3")
        .arg(text(workspace_.workbook()), QString::fromStdString(*hole), text(workspace_.output_folder()));
  return QStringLiteral("钻孔工作簿：%1\n输出文件夹：%2").arg(text(workspace_.workbook()), text(workspace_.output_folder()));
}

void MainWindow::showStatus() { status_->setText(status_text()); }

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const auto urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile() && is_workbook_file(urls.front().toLocalFile()))
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const auto urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile() || !is_workbook_file(urls.front().toLocalFile())) return;
  open_workbook(urls.front().toLocalFile());
  event->acceptProposedAction();
}

}  // namespace zelmar::gui
