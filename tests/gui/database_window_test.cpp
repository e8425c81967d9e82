// 文件 › 打开钻孔数据库…: a hole of a drillhole database made the current hole, and the batch
// window offering the database's holes.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/shell/batch_window.h"
#include "gui/shell/chart_windows.h"
#include "shell_fixture.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar::gui::testing {
namespace {
namespace fs = std::filesystem;
using zelmar::testing::data;

class DatabaseShellTest : public ShellTest {
 protected:
  QString last_message() const { return sink.messages.empty() ? QString() : sink.messages.back().text; }
  /// The mining export copied into the current folder, opened through one of its table files
  /// with hole `hole` (of DH01, DH02) chosen.
  fs::path open_database(int hole) {
    const fs::path db = folder("项目库");
    fs::copy(utf8_path(data("database/mining-export")), db);
    choosers.database_answer = QString::fromStdString(path_utf8(db / "collar.csv"));
    choosers.hole_answer = hole;
    action("dakaishujuku")->trigger();
    return db;
  }
};

TEST_F(DatabaseShellTest, AHoleOfTheDatabaseIsWhatEveryCommandWorksOnAsTheCommandLineMakesIt) {
  services().marker = folder("没有/excel.bz");
  add_chart_windows(main());
  const fs::path db = open_database(1);
  ASSERT_EQ(choosers.holes_offered.size(), 2);
  EXPECT_TRUE(choosers.holes_offered[0].startsWith("DH01")) << choosers.holes_offered[0].toStdString();
  EXPECT_TRUE(choosers.holes_offered[0].contains("回次 4")) << choosers.holes_offered[0].toStdString();
  ASSERT_EQ(main().workspace().database_hole(), std::optional<std::string>("DH02"));
  {
    const Workspace next_start(services().workbook, services().output_folder);
    EXPECT_EQ(next_start.workbook(), db);
    EXPECT_EQ(next_start.database_hole(), std::optional<std::string>("DH02"));
    EXPECT_EQ(next_start.output_folder(), folder("DH02"));
  }
  // its folder lies beside the database, named as batch names it
  EXPECT_EQ(main().workspace().output_folder(), folder("DH02"));
  EXPECT_TRUE(main().status_text().startsWith(QStringLiteral("钻孔数据库：") + shown(path_utf8(db)) + QStringLiteral("，钻孔 DH02")))
      << main().status_text().toStdString();

  ASSERT_TRUE(main().generate_all()) << last_message().toStdString();
  const zelmar::testing::CliRun r = zelmar::testing::cli({"all", "--database", path_utf8(db), "--hole", "DH02", "--out",
                                                          path_utf8(folder("命令行")), "--marker", path_utf8(services().marker),
                                                          "--fit-figures"});  // as the desktop starts
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(zelmar::testing::TempDir::snapshot_of(folder("DH02")), zelmar::testing::TempDir::snapshot_of(folder("命令行")));

  // the check reads the same hole
  QWidget* check = open("jianchazuankongshuju", "CheckWindow");
  ASSERT_NE(check, nullptr);
  const QString summary = check->findChild<QLabel*>("summaryLabel")->text();
  EXPECT_NE(summary.indexOf(QStringLiteral("（钻孔 DH02）")), -1) << summary.toStdString();
  EXPECT_TRUE(summary.endsWith(QStringLiteral("\n数据库各表未发现问题"))) << summary.toStdString();

  // cancelling the choice of a hole keeps the current one; a workbook opened takes its place
  choosers.hole_answer = -1;
  action("dakaishujuku")->trigger();
  EXPECT_EQ(main().workspace().database_hole(), std::optional<std::string>("DH02"));
  main().open_workbook(QString::fromStdString(path_utf8(data_file("sample-hole.xls"))));
  EXPECT_FALSE(main().workspace().database_hole());
}

TEST_F(DatabaseShellTest, TheCheckWindowListsTheTablesFaultsBelowTheHoles) {
  add_chart_windows(main());
  choosers.database_answer = QString::fromStdString(data("database/faults/定位表.csv"));
  choosers.hole_answer = 0;
  action("dakaishujuku")->trigger();
  // ZK1, twice in the collar, and ZK9, in none, are said and not offered
  EXPECT_NE(last_message().indexOf(QStringLiteral("定位表.csv 第4行：钻孔“ZK1”在定位表中出现两次（第2行和第4行）")), -1)
      << last_message().toStdString();
  EXPECT_NE(last_message().indexOf(QStringLiteral("ZK9：定位表中没有这个孔")), -1) << last_message().toStdString();
  ASSERT_EQ(main().workspace().database_hole(), std::optional<std::string>("ZK2"));
  QWidget* check = open("jianchazuankongshuju", "CheckWindow");
  ASSERT_NE(check, nullptr);
  const auto* summary = check->findChild<QLabel*>("summaryLabel");
  EXPECT_NE(summary->text().indexOf(QStringLiteral("ZK9：定位表中没有这个孔（回次表.csv 第5行用到它）")), -1)
      << summary->text().toStdString();
  EXPECT_EQ(summary->styleSheet(), "color: red;");
}

TEST_F(DatabaseShellTest, WhatIsNoDatabaseIsSaidAndChangesNothing) {
  choosers.database_answer = QString::fromStdString(path_utf8(folder("空/表.csv")));
  fs::create_directories(folder("空"));
  action("dakaishujuku")->trigger();
  EXPECT_NE(last_message().indexOf(QStringLiteral("中没有定位表")), -1) << last_message().toStdString();
  EXPECT_FALSE(main().workspace().database_hole());
}

/// The mining export with DH02 renamed `id` in every table, in the current folder.
fs::path export_with(const fs::path& db, const std::string& id) {
  fs::copy(utf8_path(data("database/mining-export")), db);
  for (const auto& entry : fs::directory_iterator(db)) {
    std::string text = zelmar::testing::file_bytes(entry.path());
    for (std::size_t at; (at = text.find("DH02")) != std::string::npos;) text.replace(at, 4, id);
    std::ofstream(entry.path(), std::ios::binary) << text;
  }
  return db;
}

// A 工程号 or a workbook's name becomes the output folder only when it is one plain folder name.
TEST_F(DatabaseShellTest, AHoleIdOrWorkbookNameThatMakesNoFolderIsRefusedAndTheCurrentHoleStays) {
  const std::string absolute = path_utf8(folder("别处"));
  const struct {
    std::string id;
    const char* says;
  } cases[] = {
      {"../别处", "钻孔 ../别处 的工程号不能用作文件夹名：含有“/”"},
      {absolute, "的工程号不能用作文件夹名：含有“"},
      {"CON", "钻孔 CON 的工程号不能用作文件夹名：“CON” 是 Windows 的设备名"},
      {"ZK1.", "以“.”结尾"},
  };
  const fs::path before = main().workspace().output_folder();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const fs::path db = export_with(folder("库" + std::to_string(++n)), c.id);
    choosers.database_answer = QString::fromStdString(path_utf8(db / "collar.csv"));
    choosers.hole_answer = 1;
    action("dakaishujuku")->trigger();
    EXPECT_NE(last_message().indexOf(QString::fromStdString(c.says)), -1) << last_message().toStdString();
    EXPECT_TRUE(last_message().endsWith(QStringLiteral("；请在钻孔数据库中改正它的工程号"))) << last_message().toStdString();
    EXPECT_FALSE(main().workspace().database_hole());
    EXPECT_EQ(main().workspace().output_folder(), before);
  }
  // a workbook named "...xls" would put its folder beside it at "..": it is not opened
  fs::copy_file(data_file("sample-hole.xls"), folder("...xls"));
  main().open_workbook(QString::fromStdString(path_utf8(folder("...xls"))));
  EXPECT_EQ(last_message(), QStringLiteral("钻孔 .. 的工作簿文件名不能用作文件夹名：“..” 指上一级文件夹；请给工作簿改名后再打开"));
  EXPECT_EQ(main().workspace().workbook(), data_file("sample-hole.xls"));
  EXPECT_EQ(main().workspace().output_folder(), before);
  // a hole an earlier release remembered unchecked: the next start begins as the first did
  QSettings().setValue(QStringLiteral("workspace/workbook"), QString::fromStdString(path_utf8(folder("库1/collar.csv"))));
  QSettings().setValue(QStringLiteral("workspace/databaseHole"), QStringLiteral("../别处"));
  const Workspace next_start(services().workbook, services().output_folder);
  EXPECT_EQ(next_start.workbook(), services().workbook);
  EXPECT_FALSE(next_start.database_hole());
  EXPECT_EQ(next_start.output_folder(), services().output_folder);
  EXPECT_FALSE(fs::exists(folder("别处")));
}

TEST_F(DatabaseShellTest, BatchOffersTheDatabasesHolesAndMakesThoseTicked) {
  services().marker = folder("没有/excel.bz");
  open_database(0);
  action("piliangshengcheng")->trigger();
  BatchWindow* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<BatchWindow*>(w); b && b->isVisible()) window = b;
  ASSERT_NE(window, nullptr);
  auto* list = window->findChild<QListWidget*>("workbooks");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
  list->item(0)->setCheckState(Qt::Unchecked);
  window->set_output_folder(QString::fromStdString(path_utf8(folder("成果"))));
  QSignalSpy finished(window, &BatchWindow::batchFinished);
  window->findChild<QPushButton*>("startBatch")->click();
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_EQ(window->report().holes.size(), 1u);
  EXPECT_EQ(window->report().holes[0].name, "DH02");
  EXPECT_EQ(window->report().count(HoleStatus::Made), 1);
  EXPECT_FALSE(fs::exists(folder("成果/DH01")));
  EXPECT_FALSE(zelmar::testing::files_in(folder("成果/DH02")).empty());
}

}  // namespace
}  // namespace zelmar::gui::testing
