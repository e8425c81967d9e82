// 文件 › 批量生成…: many holes from the desktop application, and cancelling them.
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <filesystem>

#include "gui/shell/batch_window.h"
#include <QStatusBar>

#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "shell_fixture.h"
#include "support/test_data.h"

namespace zelmar::gui::testing {
namespace {
namespace fs = std::filesystem;
using zelmar::testing::data;
using zelmar::testing::files_in;

/// The batch window of the menu with `holes` copies of the sample hole in one folder.
BatchWindow* batch_of(QAction* item, const fs::path& project, int holes) {
  fs::create_directories(project);
  for (int n = 1; n <= holes; ++n) fs::copy_file(data("sample-hole.xls"), project / ("ZK" + std::to_string(n) + ".xls"));
  item->trigger();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<BatchWindow*>(w); window && window->isVisible()) return window;
  ADD_FAILURE() << "no batch window";
  return nullptr;
}

TEST_F(ShellTest, BatchWindowMakesEveryHoleAndOpensAHolesFolderOnADoubleClick) {
  services().marker = folder("没有/excel.bz");
  // the company as typed for another hole: every hole without a hole sheet takes it
  main().workspace().remember(HoleSource::workbook(folder("别的.xls")), {{"company", "青石岭地质勘查有限公司"}});
  BatchWindow* window = batch_of(action("piliangshengcheng"), folder("项目"), 3);
  ASSERT_NE(window, nullptr);
  choosers.folder_answer = QString::fromStdString(path_utf8(folder("项目")));
  window->findChild<QPushButton*>("addFolder")->click();
  window->set_output_folder(QString::fromStdString(path_utf8(folder("成果"))));
  QSignalSpy finished(window, &BatchWindow::batchFinished);
  window->findChild<QPushButton*>("startBatch")->click();
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_EQ(window->report().count(HoleStatus::Made), 3);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(files_in(folder("成果") / ("ZK" + std::to_string(n))).size(), 13u);  // the twelve and the leaders
  EXPECT_TRUE(fs::exists(folder("成果/汇总.csv")));
  auto* results = window->findChild<QTableWidget*>("results");
  ASSERT_EQ(results->rowCount(), 3);
  EXPECT_EQ(results->item(1, 0)->text(), "ZK2");
  EXPECT_EQ(results->item(1, 6)->text(), "已生成");
  emit results->cellDoubleClicked(1, 0);
  ASSERT_EQ(desktop.urls.size(), 1u);
  EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile(QString::fromStdString(path_utf8(folder("成果/ZK2")))));
  EXPECT_NE(files_in(folder("成果/ZK3")).at("责任表.wat").find(utf8_to_gbk("\"青石岭地质勘查有限公司\"")), std::string::npos);
  // a file manager that does not start is said
  desktop.opens = false;
  emit results->cellDoubleClicked(0, 0);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "failure");
  EXPECT_EQ(main().statusBar()->currentMessage(), sink.messages[0].text);
}

TEST_F(ShellTest, CancellingABatchLeavesOnlyCompleteHoles) {
  services().marker = folder("没有/excel.bz");
  BatchWindow* window = batch_of(action("piliangshengcheng"), folder("项目"), 30);
  ASSERT_NE(window, nullptr);
  window->add_workbooks({QString::fromStdString(path_utf8(folder("项目")))});
  window->set_output_folder(QString::fromStdString(path_utf8(folder("成果"))));
  window->set_jobs(2);
  QObject::connect(window, &BatchWindow::holeFinished, window, [window](int done, int) {
    if (done == 1) window->findChild<QPushButton*>("cancelBatch")->click();
  });
  QSignalSpy finished(window, &BatchWindow::batchFinished);
  window->start();
  ASSERT_TRUE(finished.wait(30000));
  const BatchReport& report = window->report();
  ASSERT_EQ(report.holes.size(), 30u);
  EXPECT_EQ(report.count(HoleStatus::Made) + report.count(HoleStatus::NotRun), 30);
  for (const HoleResult& hole : report.holes) {
    if (hole.status == HoleStatus::Made)
      EXPECT_EQ(files_in(hole.folder).size(), 13u) << hole.name;
    else
      EXPECT_FALSE(fs::exists(hole.folder)) << hole.name;
  }
}

}  // namespace
}  // namespace zelmar::gui::testing
