// The main window Form2 and its menu tree.
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "core/commands.h"
#include "gui/shell/menu_table.h"
#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

/// An item of the menu bar: a submenu by its QMenu's name and title, `menu` the one it is in.
struct Item {
  int level;
  QString name;
  QString text;
  QAction* action;
  QMenu* menu;
};

/// The tree as the menu bar holds it, depth first.
void collect(QMenu* menu, const QList<QAction*>& actions, int level, std::vector<Item>& out) {
  for (QAction* a : actions) {
    if (QMenu* sub = a->menu()) {
      out.push_back({level, sub->objectName(), sub->title(), a, menu});
      collect(sub, sub->actions(), level + 1, out);
    } else {
      out.push_back({level, a->objectName(), a->text(), a, menu});
    }
  }
}

QString caption_of(const MenuRow& row) {
  if (!row.caption.empty()) return QString::fromUtf8(row.caption.data(), qsizetype(row.caption.size()));
  const Command* command = find_command(row.command);
  EXPECT_NE(command, nullptr) << row.command;
  return command ? QString::fromUtf8(command->caption.data(), qsizetype(command->caption.size())) : QString();
}

QString name_of(const MenuRow& row) { return QString::fromLatin1(row.name.data(), qsizetype(row.name.size())); }

TEST_F(ShellTest, MenuBarHoldsEveryRowOfTheMenuTableWithItsCaptionMnemonicAndShortcut) {
  std::vector<Item> tree;
  collect(nullptr, main().menuBar()->actions(), 1, tree);
  // the recent list's lines are no rows of the table: with no workbook used yet, one disabled line
  QMenu* recent = main().findChild<QMenu*>("zuijingongzuobu");
  ASSERT_NE(recent, nullptr);
  std::vector<Item> items;
  for (const Item& item : tree)
    if (item.menu != recent) items.push_back(item);
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions()[0]->text(), "（无）");
  EXPECT_FALSE(recent->actions()[0]->isEnabled());

  const std::span<const MenuRow> rows = menu_table();
  ASSERT_EQ(items.size(), rows.size());
  std::map<QMenu*, std::set<QChar>> mnemonics;
  std::set<QString> shortcuts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MenuRow& row = rows[i];
    const Item& item = items[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(item.level, row.level);
    EXPECT_EQ(item.name, name_of(row));
    const QString mark = QStringLiteral("(&%1)").arg(QChar::fromLatin1(row.mnemonic));
    EXPECT_TRUE(item.text.contains(mark)) << item.text.toStdString();
    EXPECT_EQ(QString(item.text).remove(mark), caption_of(row));
    if (caption_of(row).endsWith(u'…')) {
      EXPECT_TRUE(item.text.endsWith(QStringLiteral("%1…").arg(mark))) << item.text.toStdString();
    }
    EXPECT_TRUE(mnemonics[item.menu].insert(QChar::fromLatin1(row.mnemonic)).second)
        << "the mnemonic " << row.mnemonic << " twice in one menu";
    const QString shortcut = item.action->shortcut().toString();
    EXPECT_EQ(shortcut, QString::fromLatin1(row.shortcut.data(), qsizetype(row.shortcut.size())));
    if (!shortcut.isEmpty()) {
      EXPECT_TRUE(shortcuts.insert(shortcut).second) << "the shortcut " << shortcut.toStdString() << " twice";
    }
    EXPECT_EQ(item.action->isCheckable(),
              row.reaction == Reaction::ReplaceAppended || row.reaction == Reaction::FitFigures ||
                  row.reaction == Reaction::TextsAtDepth);
    EXPECT_TRUE(item.action->isEnabled());
    EXPECT_TRUE(item.action->isVisible());
  }
}

std::size_t visible_windows() {
  std::size_t n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
  return n;
}

/// The row of a copy of the menu table that runs the command `id`.
std::vector<MenuRow>::iterator row_of(std::vector<MenuRow>& rows, std::string_view id) {
  return std::find_if(rows.begin(), rows.end(), [&](const MenuRow& r) { return r.command == id; });
}

TEST(MenuTable, EveryCommandRowNamesOneCommandOfTheCoresTable) {
  EXPECT_EQ(menu_faults(menu_table()), "");
  // a copy of the table with one fault each: a misspelt id, a command left out, one named twice
  struct Case {
    const char* what;
    void (*spoil)(std::vector<MenuRow>&);
    const char* said;
  };
  const Case cases[] = {
      {"misspelt", [](std::vector<MenuRow>& rows) { row_of(rows, "lines")->command = "line"; }, "“line” 不在命令表中"},
      {"left out", [](std::vector<MenuRow>& rows) { rows.erase(row_of(rows, "remarks")); }, "命令 remarks 在菜单中有 0 项"},
      {"twice", [](std::vector<MenuRow>& rows) { row_of(rows, "runs")->command = "layers"; }, "命令 layers 在菜单中有 2 项"},
      {"not a command row",
       [](std::vector<MenuRow>& rows) { row_of(rows, "frame")->reaction = Reaction::Window; }, "不是命令项"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MenuRow> rows(menu_table().begin(), menu_table().end());
    c.spoil(rows);
    EXPECT_NE(menu_faults(rows).find(c.said), std::string::npos) << menu_faults(rows);
  }
}

TEST_F(ShellTest, EveryItemOfTheMenuTableReachesItsReaction) {
  main().show();
  const MenuRow* quit = nullptr;
  for (const MenuRow& row : menu_table()) {
    SCOPED_TRACE(row.name);
    if (row.reaction == Reaction::None || row.reaction == Reaction::Recent) continue;  // submenus
    if (row.reaction == Reaction::Quit) {
      quit = &row;  // last: the application leaves its event loops for good
      continue;
    }
    QAction* a = action(std::string(row.name).c_str());
    ASSERT_NE(a, nullptr);
    const std::size_t said = sink.messages.size() + sink.questions.size();
    const std::size_t urls = desktop.urls.size();
    const int asked = choosers.asked;
    const std::size_t windows = visible_windows();
    const bool replace = main().workspace().replace_appended();
    const bool checked = a->isChecked();
    a->trigger();
    switch (row.reaction) {
      case Reaction::Window:
        EXPECT_EQ(visible_windows(), windows + 1);
        break;
      case Reaction::Command:
        if (row.make) {
          EXPECT_EQ(visible_windows(), windows + 1);  // its dialog
        } else {
          EXPECT_GT(sink.messages.size() + sink.questions.size(), said);  // it ran and said so
        }
        break;
      case Reaction::GenerateAll:
        EXPECT_GT(sink.messages.size() + sink.questions.size(), said);
        break;
      case Reaction::Readme:
      case Reaction::Guide:
      case Reaction::OpenOutputFolder:
        EXPECT_EQ(desktop.urls.size(), urls + 1);
        break;
      case Reaction::OpenWorkbook:
      case Reaction::OpenDatabase:
      case Reaction::OutputFolder:
        EXPECT_EQ(choosers.asked, asked + 1);
        break;
      case Reaction::ReplaceAppended:
        EXPECT_NE(main().workspace().replace_appended(), replace);
        break;
      case Reaction::FitFigures:
      case Reaction::TextsAtDepth: {
        EXPECT_NE(a->isChecked(), checked);  // turned over
        MainWindow again(services());  // remembered for the next start
        QAction* remembered = again.findChild<QAction*>(name_of(row));
        ASSERT_NE(remembered, nullptr);
        EXPECT_EQ(remembered->isChecked(), a->isChecked());
        break;
      }
      case Reaction::None:
      case Reaction::Recent:
      case Reaction::Quit:
        break;
    }
  }
  ASSERT_NE(quit, nullptr);
  QAction* a = action(std::string(quit->name).c_str());
  ASSERT_NE(a, nullptr);
  QEventLoop loop;
  QTimer::singleShot(0, a, &QAction::trigger);
  QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
  EXPECT_EQ(loop.exec(), 0);
}

TEST_F(ShellTest, MainWindowKeepsItsCaptionAndIconAndIsCentred) {
  main().show();
  EXPECT_EQ(main().objectName(), "Form2");
  EXPECT_EQ(main().windowTitle(), "Zelmar(钻孔柱状图)");
  EXPECT_FALSE(main().windowIcon().isNull());
  expect_centred(&main());
}

TEST_F(ShellTest, SoftwareHelpOpensTheGuideAndSaysSoWhenNoViewerTakesIt) {
  action("ruanjianbangzhu")->trigger();
  ASSERT_EQ(desktop.urls.size(), 1u);
  EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile("/opt/Chart Tool/guide.html"));
  EXPECT_TRUE(sink.messages.empty());
  desktop.opens = false;
  action("lejiegengduo")->trigger();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "failure");
  EXPECT_EQ(sink.messages[0].text, "无法打开 /opt/Chart Tool/readme.txt：系统没有能打开它的程序，或打开时出错");
  EXPECT_EQ(main().statusBar()->currentMessage(), sink.messages[0].text);  // the status line says it too
}

TEST_F(ShellTest, AnOutputFolderNotYetMadeIsSaidRatherThanHandedToTheFileManager) {
  services().output_folder = folder("成果");
  action("dakaishuchuwenjianjia")->trigger();
  EXPECT_TRUE(desktop.urls.empty());
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, "输出文件夹 " + QString::fromStdString(path_utf8(folder("成果"))) + " 还不存在：生成文件时创建");
  EXPECT_EQ(main().statusBar()->currentMessage(), sink.messages[0].text);
}

TEST_F(ShellTest, AChartWindowAddedLaterComesLastInTheChartMenuAndExistsOnce) {
  int made = 0;
  QAction* added = main().add_chart_window("yulanzhuzhuangtu", "预览柱状图", [&made] {
    ++made;
    auto* w = new QWidget;
    w->setObjectName("PreviewWindow");
    return w;
  });
  auto* chart = main().findChild<QMenu*>("zhuzhuangtu");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->actions().back(), added);
  EXPECT_EQ(added->objectName(), "yulanzhuzhuangtu");
  EXPECT_EQ(added->text(), "预览柱状图");
  added->trigger();
  added->trigger();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(top_levels("PreviewWindow").size(), 1u);
}

}  // namespace
}  // namespace zelmar::gui::testing
