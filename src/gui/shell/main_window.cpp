#include "gui/shell/main_window.h"
#include "gui/shell/native_path.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QGridLayout>
#include <QPushButton>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>
#include <string_view>
#include <system_error>

#include "core/input_fields.h"
#include "core/commands.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/run/run.h"
#include "core/run/workbook_summary.h"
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
#include "gui/work/background.h"

namespace zelmar::gui {
namespace {

/// The chart's settings that a checked item under 柱状图 turns on and off and the next start
/// remembers: "数字适应栏宽", on until the user turns it off, and "文字置于深度处", off (the
/// texts stand clear of each other) until the user turns it on.
struct ChartSetting {
  Reaction reaction;
  const char* key;
  bool at_first;
  bool CommandInputs::*input;
};
constexpr ChartSetting kChartSettings[] = {
    {Reaction::FitFigures, "chart/fitFigures", true, &CommandInputs::fit_figures},
    {Reaction::TextsAtDepth, "chart/textsAtDepth", false, &CommandInputs::texts_at_depth},
};

bool setting_on(const ChartSetting& s) { return QSettings().value(QLatin1String(s.key), s.at_first).toBool(); }

/// The settings as the user left them, into a run's inputs.
void apply_chart_settings(CommandInputs& in) {
  for (const ChartSetting& s : kChartSettings) in.*(s.input) = setting_on(s);
}

constexpr unsigned kDialogInputs = kNeedsFrame | kNeedsSignOff | kNeedsDepth;

template <const DialogLayout& (*layout)()>
QWidget* dialog(MainWindow& w, const Command* c) {
  return new CommandDialog(layout(), *c, w.runner(), w.workspace(), w.holes());
}

QWidget* batch_window(MainWindow& w, const Command*) {
  // the organisation's cells as last typed, for every hole; a hole sheet fills its own over them
  std::vector<std::pair<const InputField*, std::string>> organisation;
  for (const auto& [key, value] : w.workspace().organisation())
    for (const InputField& field : input_fields())
      if (field_key(field) == key) organisation.emplace_back(&field, value);
  CommandInputs inputs;
  apply_chart_settings(inputs);
  return new BatchWindow(w.services(), w.holes(), w.workspace().output_folder(), std::move(inputs),
                         [scale = w.runner().scale(), organisation](const Workbook& workbook) {
                           ChartFields in;
                           set_depth_scale(in, scale);
                           for (const auto& [field, value] : organisation) field->member(in) = value;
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
    {2, "wenzizhiyushenduchu", "文字置于深度处", 'T', Reaction::TextsAtDepth},
    {1, "bangzhu", "帮助", 'H'},
    {2, "ruanjianbangzhu", "软件帮助", 'H', Reaction::Guide, nullptr, {}, "F1"},
    {2, "lejiegengduo", "了解更多", 'M', Reaction::Readme},
    {2, "guanyuruanjian", "关于软件", 'A', Reaction::Window,
     [](MainWindow& w, const Command*) -> QWidget* { return new AboutBox(w.services()); }},
};
// clang-format on

constexpr std::string_view kChartMenu = "zhuzhuangtu";

/// The client area under the menu bar, in twips.
constexpr int kClientWidth = 8400;
constexpr int kClientHeight = 3300;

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

std::string menu_faults(std::span<const MenuRow> rows) {
  std::string faults;
  for (const MenuRow& row : rows) {
    if (row.reaction == Reaction::Command && !find_command(row.command))
      faults += "菜单项 " + std::string(row.name) + " 的命令 “" + std::string(row.command) + "” 不在命令表中；";
    if (row.reaction != Reaction::Command && !row.command.empty())
      faults += "菜单项 " + std::string(row.name) + " 不是命令项，却写了命令 “" + std::string(row.command) + "”；";
  }
  for (const Command& c : commands()) {
    const auto n = std::count_if(rows.begin(), rows.end(), [&](const MenuRow& r) {
      return r.reaction == Reaction::Command && r.command == c.id;
    });
    if (n != 1) faults += "命令 " + std::string(c.id) + " 在菜单中有 " + std::to_string(n) + " 项；";
  }
  return faults;
}

MainWindow::MainWindow(const ShellServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      workspace_(services.workbook, services.output_folder),
      runner_(*services.messages) {
  setObjectName(QStringLiteral("Form2"));
  services_.status = [window = QPointer<MainWindow>(this)](const QString& line) {
    if (window) window->statusBar()->showMessage(line, 15000);
  };
  setWindowTitle(QStringLiteral("Zelmar(钻孔柱状图)"));
  setWindowIcon(app_icon());
  setAcceptDrops(true);
  connect(&runner_, &CommandRunner::filesWritten, this, &MainWindow::filesWritten);
  // a 比例尺 typed at the scale before is not kept: the hole's sign-off starts at the new scale's
  connect(&runner_, &CommandRunner::scaleChanged, this, [this] {
    workspace_.remember(workspace_.hole(), {{scale_text_key(), std::string(runner_.scale().sign_off)},
                                            {kScaleTextScaleKey, std::string(runner_.scale().label)}});
  });
  runner_.set_output_folder(workspace_.output_folder());
  runner_.set_replace_appended(workspace_.replace_appended());
  runner_.set_ask_before_appending(workspace_.ask_before_appending());
  runner_.set_hole_cache(&holes_);
  runner_.set_status(services_.status);
  runner_.set_folder_chooser([this](QWidget*) { return choose_output_folder(); });
  runner_.set_regenerate_all([this](QWidget*) { return generate_all(true); });
  connect(&runner_, &CommandRunner::appendingChoiceRemembered, this, [this](bool replace) {
    workspace_.set_ask_before_appending(false);
    if (!replace) return;
    if (auto* a = findChild<QAction*>(QStringLiteral("fugaizhuijiawenjian"))) a->setChecked(true);
    workspace_.set_replace_appended(true);
  });

  build_client();

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("zhuangtai"));
  statusBar()->addWidget(status_, 1);
  connect(&workspace_, &Workspace::workbookChanged, this, [this] {
    read_current_workbook();
    show_status();
  });
  connect(&workspace_, &Workspace::outputFolderChanged, this, [this] {
    runner_.set_output_folder(workspace_.output_folder());
    show_status();
  });
  read_current_workbook();
  show_status();

  menuBar()->setNativeMenuBar(false);
  build_menus();
  resize(to_pixels(kClientWidth), menuBar()->sizeHint().height() + to_pixels(kClientHeight) +
                                      statusBar()->sizeHint().height());
  centre_on_screen(this);
}

void MainWindow::fit_summary() {
  // a long summary (a workbook with many columns and sheets) makes the window taller, never
  // cut at the bottom; once laid out, when the event loop comes back
  QTimer::singleShot(0, this, [this] {
    if (!isVisible()) return;
    const int wanted = summary_->heightForWidth(summary_->width());
    if (wanted > summary_->height()) resize(width(), height() + wanted - summary_->height());
  });
}

void MainWindow::build_client() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("gongzuoqu"));
  auto* layout = new QGridLayout(client);
  // a text the user may select and copy (a path, the summary, an error)
  const auto shown_text = [client](const char* name) {
    auto* label = new QLabel(client);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
  };
  auto* heading = new QLabel(QStringLiteral("钻孔工作簿："), client);
  workbook_ = shown_text("gongzuobu");
  auto* open = new QPushButton(QStringLiteral("打开钻孔工作簿(&O)…"), client);
  open->setObjectName(QStringLiteral("dakaigongzuobuanniu"));
  connect(open, &QPushButton::clicked, this, &MainWindow::choose_workbook);
  summary_ = shown_text("gaiyao");
  auto* folder_heading = new QLabel(QStringLiteral("输出文件夹："), client);
  folder_ = shown_text("shuchulujing");
  auto* generate = new QPushButton(QStringLiteral("全部生成(&G)"), client);
  generate->setObjectName(QStringLiteral("quanbushengchenganniu"));
  connect(generate, &QPushButton::clicked, this, [this] { generate_all(); });
  layout->addWidget(heading, 0, 0, Qt::AlignTop);
  layout->addWidget(workbook_, 0, 1);
  layout->addWidget(open, 0, 2, Qt::AlignTop);
  layout->addWidget(summary_, 1, 1, 1, 2);
  layout->addWidget(folder_heading, 2, 0, Qt::AlignTop);
  layout->addWidget(folder_, 2, 1);
  layout->addWidget(generate, 2, 2, Qt::AlignTop);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(1, 1);
  setCentralWidget(client);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_menus() {
  Q_ASSERT_X(menu_faults(kMenu).empty(), "build_menus", menu_faults(kMenu).c_str());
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
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::fill_recent_menu);
        fill_recent_menu();
      }
      continue;
    }
    QMenu* menu = parents[row.level - 1];
    if (row.reaction == Reaction::Window || (command && (command->needs & kDialogInputs))) {
      add_window_item(menu, name, caption, [this, make = row.make, command] { return make(*this, command); });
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
        connect(action, &QAction::triggered, this, [this, command] { run_workbook_command(*command); });
        break;
      case Reaction::Readme:
        connect(action, &QAction::triggered, this, &MainWindow::open_readme);
        break;
      case Reaction::Guide:
        connect(action, &QAction::triggered, this, &MainWindow::open_guide);
        break;
      case Reaction::OpenWorkbook:
        connect(action, &QAction::triggered, this, &MainWindow::choose_workbook);
        break;
      case Reaction::OpenDatabase:
        connect(action, &QAction::triggered, this, &MainWindow::choose_database);
        break;
      case Reaction::OutputFolder:
        connect(action, &QAction::triggered, this, &MainWindow::choose_output_folder);
        break;
      case Reaction::OpenOutputFolder:
        connect(action, &QAction::triggered, this, &MainWindow::open_output_folder);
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
      case Reaction::TextsAtDepth: {
        const ChartSetting& setting = *std::find_if(std::begin(kChartSettings), std::end(kChartSettings),
                                                    [&](const ChartSetting& s) { return s.reaction == row.reaction; });
        action->setCheckable(true);
        action->setChecked(setting_on(setting));
        connect(action, &QAction::toggled, this,
                [key = setting.key](bool on) { QSettings().setValue(QLatin1String(key), on); });
        break;
      }
      case Reaction::None:
      case Reaction::Window:
      case Reaction::Recent:
        break;
    }
  }
}

QAction* MainWindow::add_window_item(QMenu* menu, const QString& name, const QString& caption,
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

QAction* MainWindow::add_chart_window(const QString& name, const QString& caption, WindowSlot::Factory factory) {
  return add_window_item(chart_menu_, name, caption, std::move(factory));
}

CommandInputs MainWindow::inputs_for(const Workbook* workbook) {
  // each dialog's fields: as the open dialog holds them, else as it would open
  CommandInputs inputs = dialog_start(workspace_, workbook, runner_.scale());
  for (const auto& [name, slot] : windows_)
    if (auto* open = qobject_cast<CommandDialog*>(slot->window())) open->apply_to(inputs);
  // at a scale other than the desktop's (the frame dialog's choice, the hole sheet's), the 比例尺
  // an open sign-off dialog still holds gives way to the new scale's
  const DepthScale chosen = inputs.scale;
  inputs.scale = runner_.scale();
  change_scale(inputs, chosen);
  runner_.set_scale(inputs.scale);
  return inputs;
}

Run MainWindow::desktop_run() {
  Run run;
  run.inputs.workbook_path = workspace_.workbook();
  run.inputs.marker = services_.marker;
  apply_chart_settings(run.inputs);
  run.database_hole = workspace_.database_hole();
  run.fields = [this](const Workbook* workbook) { return inputs_for(workbook); };
  return run;
}

void MainWindow::run_workbook_command(const Command& command) {
  if ((command.needs & kNeedsWorkbook) && !workbook_needed()) return;
  Run run = desktop_run();
  run.commands = {&command};
  runner_.run(std::move(run), this);
}

bool MainWindow::generate_all(bool afresh) {
  if (!workbook_needed()) return false;
  Run run = desktop_run();
  run.all = true;
  run.afresh = afresh;
  // grade headings typed in the frame dialog are the user's; the defaults give way to the workbook's
  run.grade_headings_given = inputs_for(nullptr).frame.analyses != CommandInputs{}.frame.analyses;
  return runner_.run(std::move(run), this, true);
}

void MainWindow::open_output_folder() {
  std::error_code ec;
  if (!std::filesystem::is_directory(workspace_.output_folder(), ec)) {
    const QString line =
        QStringLiteral("输出文件夹 %1 还不存在：生成文件时创建").arg(text(workspace_.output_folder()));
    statusBar()->showMessage(line, 15000);
    services_.messages->show(this, MessageSink::Kind::Notice, line);
    return;
  }
  open_address(services_, this, QUrl::fromLocalFile(text(workspace_.output_folder())));
}

void MainWindow::open_readme() {
  open_address(services_, this, QUrl::fromLocalFile(readme_path(services_.program_folder)));
}

void MainWindow::open_guide() { open_address(services_, this, default_web_page(services_.program_folder)); }

Choosers& MainWindow::choosers() { return services_.choosers ? *services_.choosers : file_dialogs(); }

void MainWindow::open_workbook(const QString& path) {
  if (path.isEmpty()) return;
  try {
    workspace_.set_workbook(native_path(path));
  } catch (const Error& e) {
    services_.messages->show(this, MessageSink::Kind::Failure,
                             QString::fromUtf8(e.what()) + QStringLiteral("；请给工作簿改名后再打开"));
    return;
  }
  if (workbook_read_ == WorkbookRead::Broken) {
    statusBar()->showMessage(QStringLiteral("钻孔工作簿无法读取"), 10000);
    services_.messages->show(this, MessageSink::Kind::Failure, summary_->text());
  }
}

void MainWindow::choose_workbook() { open_workbook(choosers().workbook(this, text(workspace_.workbook()))); }

void MainWindow::open_database(const QString& chosen) {
  if (chosen.isEmpty()) return;
  const std::filesystem::path path = database_path(chosen);
  std::vector<HoleSummary> holes;
  try {
    std::vector<DatabaseFault> refused;
    holes = in_background(this, reading_text(true), [&] {
      const auto database = holes_.database(path);
      refused = database->refusals();
      return hole_summaries(*database);
    });
    // the holes the tables cannot make are not offered: said first, with why
    if (!refused.empty()) {
      QString text = QStringLiteral("钻孔数据库中有无法生成的钻孔：");
      for (const DatabaseFault& f : refused) text += QStringLiteral("\n") + QString::fromStdString(f.text());
      services_.messages->show(this, MessageSink::Kind::Failure, text);
    }
    if (holes.empty()) throw Error("钻孔数据库 " + path_utf8(path) + " 的定位表中没有可以生成的钻孔");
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
  try {
    workspace_.set_database_hole(path, holes[static_cast<std::size_t>(chosen_hole)].id);
  } catch (const Error& e) {
    services_.messages->show(this, MessageSink::Kind::Failure,
                             QString::fromUtf8(e.what()) + QStringLiteral("；请在钻孔数据库中改正它的工程号"));
  }
}

void MainWindow::choose_database() { open_database(choosers().database(this, text(workspace_.workbook()))); }

bool MainWindow::choose_output_folder() {
  const QString folder = choosers().folder(this, text(workspace_.output_folder()), QStringLiteral("选择输出文件夹"));
  if (folder.isEmpty()) return false;
  workspace_.set_output_folder(native_path(folder));
  return true;
}

void MainWindow::fill_recent_menu() {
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
  const QString workbook = has_workbook() || workspace_.workbook().empty()
                               ? text(workspace_.workbook())
                               : QStringLiteral("%1（不存在）").arg(text(workspace_.workbook()));
  return QStringLiteral("钻孔工作簿：%1\n输出文件夹：%2").arg(workbook, text(workspace_.output_folder()));
}

bool MainWindow::has_workbook() const {
  std::error_code ec;
  if (workspace_.database_hole()) return std::filesystem::exists(workspace_.workbook(), ec);  // a database's hole
  return std::filesystem::is_regular_file(workspace_.workbook(), ec);
}

void MainWindow::read_current_workbook() {
  if (!has_workbook()) {
    shown_.reset();
    summary_->setStyleSheet(QString());
    workbook_read_ = WorkbookRead::None;
    workbook_->setText(QStringLiteral("尚未选择钻孔工作簿"));
    summary_->setText(workspace_.workbook().empty()
                          ? QStringLiteral("请先打开钻孔工作簿（Ctrl+O），或把工作簿拖到本窗口。")
                          : QStringLiteral("%1 不存在。请先打开钻孔工作簿（Ctrl+O），或把工作簿拖到本窗口。")
                                .arg(text(workspace_.workbook())));
    return;
  }
  const auto& hole = workspace_.database_hole();
  const QString shown = hole ? QStringLiteral("%1，钻孔 %2").arg(text(workspace_.workbook()), QString::fromStdString(*hole))
                             : text(workspace_.workbook());
  const bool same = workbook_->text() == shown;
  workbook_->setText(shown);
  if (!same || workbook_read_ == WorkbookRead::None) {
    summary_->setStyleSheet(QString());
    summary_->setText(reading_text(hole.has_value()));
  }
  try {
    // the summary is made in the background too: a hole of many rows takes its time
    std::shared_ptr<const Workbook> read;
    const QString summary = in_background(this, reading_text(hole.has_value()), [&] {
      read = holes_.hole(workspace_.workbook(), hole);
      return read == shown_ ? QString() : qstring(summary_text(summarize_workbook(*read)));
    });
    if (same && read == shown_ && workbook_read_ == WorkbookRead::Read) return;  // as shown already
    shown_ = read;
    summary_->setStyleSheet(QString());
    summary_->setText(summary);
    workbook_read_ = WorkbookRead::Read;
  } catch (const Error& e) {
    shown_.reset();
    workbook_read_ = WorkbookRead::Broken;
    summary_->setText(QString::fromUtf8(e.what()));
    summary_->setStyleSheet(QStringLiteral("color: red;"));
  }
  fit_summary();
}

bool MainWindow::workbook_needed() {
  if (has_workbook()) return true;
  const QString missing =
      workspace_.workbook().empty() ? QString() : QStringLiteral("（%1 不存在）").arg(text(workspace_.workbook()));
  const QString line = QStringLiteral("尚未选择钻孔工作簿%1：请在“文件”菜单中选“打开钻孔工作簿…”（Ctrl+O）").arg(missing);
  statusBar()->showMessage(line, 10000);
  services_.messages->show(this, MessageSink::Kind::Failure, line);
  return false;
}

void MainWindow::show_status() {
  status_->setText(status_text());
  folder_->setText(text(workspace_.output_folder()));
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // back from the spreadsheet program: a workbook saved meanwhile is read again (the cache
  // tells by its files' sizes and times); not while the window waits for work of its own
  if (!background_busy()) read_current_workbook();
}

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
