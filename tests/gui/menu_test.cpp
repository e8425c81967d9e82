// The main window Form2 and its menu tree.
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

struct MenuItem {
  int level;
  QString name;
  QString caption;
  bool operator==(const MenuItem&) const = default;
};

void PrintTo(const MenuItem& item, std::ostream* os) {
  *os << item.level << " " << item.name.toStdString() << " " << item.caption.toStdString();
}

const std::vector<MenuItem> kMenuTree = {
    {1, "wenjian", "文件"},
    {2, "tuichu", "退出"},
    {1, "zhuzhuangtu", "柱状图"},
    {2, "shengchengtukuang", "生成图框"},
    {2, "shengchengzhuzhuangtu", "生成柱状图"},
    {3, "shengchengxianwenjian", "生成线文件"},
    {3, "huicidianwenjian", "回次点文件"},
    {3, "fenchengdianwenjian", "分层点文件"},
    {3, "yangpindianwenjian", "样品点文件"},
    {3, "yanxinghuawenwenjian", "岩性花纹文件"},
    {3, "yankuangxinmiaoshuwenjian", "岩矿芯描述文件"},
    {3, "fenxijieguowenjian", "分析结果文件"},
    {2, "shengchengzerenbiao", "生成责任表"},
    {2, "kongshengbiao", "生成孔深/弯曲度表"},
    {2, "shuzishiyinglankuan", "数字适应栏宽"},
    {1, "bangzhu", "帮助"},
    {2, "ruanjianbangzhu", "软件帮助"},
    {2, "lejiegengduo", "了解更多"},
    {2, "guanyuruanjian", "关于软件"},
};

/// The tree as the menu bar holds it, depth first; a submenu by its QMenu's name and title.
void collect(const QList<QAction*>& actions, int level, std::vector<MenuItem>& out, std::vector<QAction*>& all) {
  for (QAction* a : actions) {
    all.push_back(a);
    if (QMenu* menu = a->menu()) {
      out.push_back({level, menu->objectName(), menu->title()});
      collect(menu->actions(), level + 1, out, all);
    } else {
      out.push_back({level, a->objectName(), a->text()});
    }
  }
}

TEST_F(ShellTest, MenuTreeHasEveryItemInOrderWithoutShortcuts) {
  std::vector<MenuItem> tree;
  std::vector<QAction*> all;
  collect(main().menuBar()->actions(), 1, tree, all);
  EXPECT_EQ(tree, kMenuTree);
  for (QAction* a : all) {
    SCOPED_TRACE(a->text().toStdString());
    EXPECT_TRUE(a->shortcut().isEmpty());
    EXPECT_FALSE(a->text().contains(u'&'));  // no mnemonic either
    EXPECT_EQ(a->isCheckable(), a->objectName() == "shuzishiyinglankuan");  // 数字适应栏宽 alone
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(a->isVisible());
  }
}

TEST_F(ShellTest, MainWindowIsACentredStripWithText1) {
  main().show();
  EXPECT_EQ(main().objectName(), "Form2");
  EXPECT_EQ(main().windowTitle(), "Zelmar(钻孔柱状图)");
  EXPECT_FALSE(main().windowIcon().isNull());
  EXPECT_EQ(main().centralWidget()->size(), QSize(430, 33));  // 6450 x 495 twips
  QLineEdit* text1 = box(&main(), 1);
  EXPECT_EQ(text1->text(), "功能还未完善！");
  EXPECT_EQ(text1->geometry(), QRect(0, 0, 425, 33));  // 6375 x 495 twips
  EXPECT_FALSE(text1->isReadOnly());
  expect_centred(&main());
}

TEST_F(ShellTest, SoftwareHelpDoesNothing) {
  main();
  const auto windows_before = QApplication::topLevelWidgets().size();
  action("ruanjianbangzhu")->trigger();
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_TRUE(desktop.urls.empty());
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows_before);
  EXPECT_TRUE(folder_files().empty());
}

TEST_F(ShellTest, AChartWindowAddedLaterComesLastInTheChartMenuAndExistsOnce) {
  int made = 0;
  QAction* added = main().addChartWindow("yulanzhuzhuangtu", "预览柱状图", [&made] {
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
