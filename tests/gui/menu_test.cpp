// The main window Form2 and its menu tree.
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <map>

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
    {1, "wenjian", "文件(&F)"},
    {2, "dakaigongzuobu", "打开钻孔工作簿(&O)…"},
    {2, "dakaishujuku", "打开钻孔数据库(&K)…"},
    {2, "zuijingongzuobu", "最近使用的工作簿(&R)"},
    {3, "", "（无）"},
    {2, "shuchuwenjianjia", "输出文件夹(&D)…"},
    {2, "dakaishuchuwenjianjia", "打开输出文件夹(&E)"},
    {2, "quanbushengcheng", "全部生成(&G)"},
    {2, "piliangshengcheng", "批量生成(&B)…"},
    {2, "fugaizhuijiawenjian", "覆盖追加文件(&A)"},
    {2, "tuichu", "退出(&X)"},
    {1, "zhuzhuangtu", "柱状图(&Z)"},
    {2, "shengchengtukuang", "生成图框(&K)"},
    {2, "shengchengzhuzhuangtu", "生成柱状图(&S)"},
    {3, "shengchengxianwenjian", "生成线文件(&L)"},
    {3, "huicidianwenjian", "回次点文件(&H)"},
    {3, "fenchengdianwenjian", "分层点文件(&F)"},
    {3, "yangpindianwenjian", "样品点文件(&Y)"},
    {3, "yanxinghuawenwenjian", "岩性花纹文件(&X)"},
    {3, "yankuangxinmiaoshuwenjian", "岩矿芯描述文件(&M)"},
    {3, "fenxijieguowenjian", "分析结果文件(&J)"},
    {2, "shengchengzerenbiao", "生成责任表(&R)"},
    {2, "kongshengbiao", "生成孔深/弯曲度表(&D)"},
    {2, "shuzishiyinglankuan", "数字适应栏宽(&W)"},
    {1, "bangzhu", "帮助(&H)"},
    {2, "ruanjianbangzhu", "软件帮助(&H)"},
    {2, "lejiegengduo", "了解更多(&M)"},
    {2, "guanyuruanjian", "关于软件(&A)"},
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

TEST_F(ShellTest, MenuTreeHasEveryItemInOrderWithItsMnemonicAndShortcut) {
  std::vector<MenuItem> tree;
  std::vector<QAction*> all;
  collect(main().menuBar()->actions(), 1, tree, all);
  EXPECT_EQ(tree, kMenuTree);
  const std::map<QString, QString> shortcuts = {
      {"dakaigongzuobu", "Ctrl+O"}, {"quanbushengcheng", "Ctrl+G"}, {"ruanjianbangzhu", "F1"}};
  for (QAction* a : all) {
    SCOPED_TRACE(a->text().toStdString());
    const auto shortcut = shortcuts.find(a->objectName());
    EXPECT_EQ(a->shortcut().toString(), shortcut == shortcuts.end() ? QString() : shortcut->second);
    EXPECT_EQ(a->isCheckable(), a->objectName() == "fugaizhuijiawenjian" || a->objectName() == "shuzishiyinglankuan");
    EXPECT_EQ(a->isEnabled(), a->text() != "（无）");  // the empty recent list's line is not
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
