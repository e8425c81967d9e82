// The preview and the data check, at the end of the 柱状图 menu.
#include <filesystem>

#include <QLabel>
#include <QMenu>

#include "gui/shell/chart_windows.h"
#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

QString q(const std::filesystem::path& path) { return QString::fromStdString(path_utf8(path)); }

TEST_F(ShellTest, PreviewAndCheckCloseTheChartMenu) {
  add_chart_windows(main());
  auto* menu = main().findChild<QMenu*>(QStringLiteral("zhuzhuangtu"));
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> items = menu->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[items.size() - 2]->objectName(), "yulanzhuzhuangtu");
  EXPECT_EQ(items[items.size() - 2]->text(), "预览柱状图(&P)");
  EXPECT_EQ(items[items.size() - 2]->shortcut().toString(), "Ctrl+P");
  EXPECT_EQ(items.back()->objectName(), "jianchazuankongshuju");
  EXPECT_EQ(items.back()->text(), "检查钻孔数据(&C)");
}

TEST_F(ShellTest, PreviewIsDrawnAgainAfterEachCommand) {
  add_chart_windows(main());
  QWidget* preview = open("yulanzhuzhuangtu", "PreviewWindow");
  ASSERT_NE(preview, nullptr);
  auto* status = preview->findChild<QLabel*>(QStringLiteral("status"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->text().contains("还没有")) << status->text().toStdString();

  action("fenchengdianwenjian")->trigger();
  EXPECT_TRUE(status->text().contains("已读 1 个交换文件")) << status->text().toStdString();

  action("yulanzhuzhuangtu")->trigger();  // the same window, brought forward
  EXPECT_EQ(top_levels("PreviewWindow").size(), 1u);
}

// Both windows follow the main window: another output folder redraws the preview, another
// workbook rechecks the check window, without reopening either.
TEST_F(ShellTest, PreviewAndCheckFollowTheFolderAndWorkbookChosenLater) {
  add_chart_windows(main());
  action("fenchengdianwenjian")->trigger();
  QWidget* preview = open("yulanzhuzhuangtu", "PreviewWindow");
  QWidget* check = open("jianchazuankongshuju", "CheckWindow");
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(check, nullptr);
  auto* status = preview->findChild<QLabel*>(QStringLiteral("status"));
  auto* summary = check->findChild<QLabel*>(QStringLiteral("summaryLabel"));
  EXPECT_TRUE(status->text().contains("已读 1 个交换文件")) << status->text().toStdString();

  std::filesystem::create_directories(folder("空"));
  choosers.folder_answer = q(folder("空"));
  action("shuchuwenjianjia")->trigger();
  EXPECT_TRUE(status->text().contains(q(folder("空")) + " 中还没有")) << status->text().toStdString();

  main().open_workbook(q(folder("没有.xls")));
  EXPECT_TRUE(summary->text().contains("没有.xls")) << summary->text().toStdString();
  EXPECT_FALSE(summary->text().contains("sample-hole.xls")) << summary->text().toStdString();
}

TEST_F(ShellTest, CheckReadsTheMainWindowsWorkbook) {
  add_chart_windows(main());
  QWidget* check = open("jianchazuankongshuju", "CheckWindow");
  ASSERT_NE(check, nullptr);
  auto* summary = check->findChild<QLabel*>(QStringLiteral("summaryLabel"));
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->text().endsWith("sample-hole.xls：未发现问题")) << summary->text().toStdString();
}

}  // namespace
}  // namespace zelmar::gui::testing
