// The desktop workflow: the workbook and the output folder, remembered; dialogs that remember
// per workbook; 全部生成; appended files; the keyboard; Qt's Chinese buttons.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "core/appended_files.h"
#include "core/base/path_text.h"
#include "core/commands.h"
#include "gui/shell/qt_translation.h"
#include "shell_fixture.h"
#include "support/test_data.h"

namespace zelmar::gui::testing {
namespace {
namespace fs = std::filesystem;
using zelmar::testing::data;
using zelmar::testing::file_bytes;

QString q(const fs::path& path) { return QString::fromStdString(path_utf8(path)); }

void click(QWidget* form, int button) {
  auto* b = form->findChild<QPushButton*>(QStringLiteral("Command%1").arg(button));
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

void drop(QWidget* window, const QString& file, bool* accepted) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(file)});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  *accepted = enter.isAccepted();
  if (!*accepted) return;
  QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &event);
}

TEST_F(ShellTest, AWorkbookOpensFromTheMenuOrByDropWithAFolderOfItsOwnAndBothAreRemembered) {
  const QString first_start = main().status_text();
  EXPECT_EQ(first_start, "钻孔工作簿：" + shown(data("sample-hole.xls")) + "\n输出文件夹：" + q(folder()));
  // two holes of a project, each opened for the first time: each gets the folder named after it
  fs::create_directories(folder("甲"));
  fs::create_directories(folder("乙"));
  fs::copy_file(data("sample-hole.xls"), folder("甲/ZK1.xls"));
  fs::copy_file(data("edge-cells.xls"), folder("乙/ZK2.xls"));
  choosers.workbook_answer = q(folder("甲/ZK1.xls"));
  action("dakaigongzuobu")->trigger();
  EXPECT_EQ(main().workspace().workbook(), folder("甲/ZK1.xls"));
  EXPECT_EQ(main().workspace().output_folder(), folder("甲/ZK1"));
  bool accepted = false;
  drop(&main(), q(folder("说明.txt")), &accepted);
  EXPECT_FALSE(accepted);
  drop(&main(), q(folder("乙/ZK2.xls")), &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(main().workspace().workbook(), folder("乙/ZK2.xls"));
  EXPECT_EQ(main().workspace().output_folder(), folder("乙/ZK2"));
  // a folder chosen for a workbook stays its folder
  fs::create_directories(folder("成果"));
  choosers.folder_answer = q(folder("成果"));
  action("shuchuwenjianjia")->trigger();
  auto* status = main().findChild<QLabel*>("zhuangtai");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "钻孔工作簿：" + q(folder("乙/ZK2.xls")) + "\n输出文件夹：" + q(folder("成果")));
  // the recent list, latest first; and a later start opens where this one left off
  auto* recent = main().findChild<QMenu*>("zuijingongzuobu");
  ASSERT_NE(recent, nullptr);
  emit recent->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text(), "&1 " + q(folder("乙/ZK2.xls")));
  recent->actions()[1]->trigger();
  EXPECT_EQ(main().workspace().workbook(), folder("甲/ZK1.xls"));
  EXPECT_EQ(main().workspace().output_folder(), folder("甲/ZK1"));
  MainWindow later(services());
  EXPECT_EQ(later.status_text(), main().status_text());
  // the commands write into the output folder (made when missing), which 打开输出文件夹 shows
  action("shengchengxianwenjian")->trigger();
  EXPECT_TRUE(fs::exists(folder("甲/ZK1/回次线.wal")));
  action("dakaishuchuwenjianjia")->trigger();
  ASSERT_FALSE(desktop.urls.empty());
  EXPECT_EQ(desktop.urls.back(), QUrl::fromLocalFile(q(folder("甲/ZK1"))));
  // the other hole's folder is its own: its chart does not mix with the first one's
  drop(&main(), q(folder("乙/ZK2.xls")), &accepted);
  action("shengchengxianwenjian")->trigger();
  EXPECT_TRUE(fs::exists(folder("成果/回次线.wal")));
  EXPECT_TRUE(sink.questions.empty());
}

/// The same folder for another hole, or at another scale, is asked about before anything is
/// written: 覆盖为本孔 replaces the other hole's chart, 取消 keeps it.
TEST_F(ShellTest, AnotherHoleOrScaleInTheFolderIsAskedAbout) {
  services().marker = folder("没有/excel.bz");
  ASSERT_TRUE(main().generate_all());
  const auto first = folder_files();
  fs::create_directories(folder("乙"));
  fs::copy_file(data("edge-cells.xls"), folder("乙/ZK2.xls"));
  main().open_workbook(q(folder("乙/ZK2.xls")));
  main().workspace().set_output_folder(folder());  // the first hole's folder
  sink.answers = {2};                              // 取消
  EXPECT_FALSE(main().generate_all());
  ASSERT_EQ(sink.questions.size(), 1u);
  EXPECT_TRUE(sink.questions[0].contains("不是 " + q(folder("乙/ZK2.xls")))) << sink.questions[0].toStdString();
  EXPECT_EQ(folder_files(), first);
  sink.answers = {1};  // 覆盖为本孔
  EXPECT_TRUE(main().generate_all());
  EXPECT_NE(folder_files(), first);
  for (const auto& [name, bytes] : folder_files())
    if (exchange_block_count(bytes, name.ends_with(".wal") ? Layout::Line : Layout::Point) > 1) ADD_FAILURE() << name;
  // the frame at another scale offers to draw the whole folder at it
  sink.questions.clear();
  QWidget* frame = open("shengchengtukuang", "Form3");
  frame->findChild<QComboBox*>("Combo1")->setCurrentText("1:500");
  click(frame, 1);
  ASSERT_EQ(sink.questions.size(), 1u);
  EXPECT_TRUE(sink.questions[0].contains("1:200")) << sink.questions[0].toStdString();
  EXPECT_NE(file_bytes(folder("回次线.wal")), first.at("回次线.wal"));  // redrawn at 1:500 too
  EXPECT_NE(file_bytes(folder(".zelmar-folder")).find("\"1:500\""), std::string::npos);
}

/// A folder whose manifest is damaged is asked about as another hole's folder: 覆盖为本孔 writes
/// the run's files and removes nothing else, and the message names the files of ours it kept.
TEST_F(ShellTest, ADamagedManifestIsAskedAboutAsAnotherHolesFolder) {
  services().marker = folder("没有/excel.bz");
  ASSERT_TRUE(main().generate_all());
  std::ofstream(folder(".zelmar-folder"), std::ios::binary) << "{";
  std::ofstream(folder("备注.wat"), std::ios::binary) << "我的备注\r\n";
  const auto first = folder_files();
  sink.answers = {2};  // 取消
  EXPECT_FALSE(main().generate_all());
  ASSERT_EQ(sink.questions.size(), 1u);
  EXPECT_TRUE(sink.questions[0].startsWith("输出文件夹 " + q(folder()) + " 中的清单文件 .zelmar-folder 已损坏"))
      << sink.questions[0].toStdString();
  EXPECT_TRUE(sink.questions[0].contains("该文件夹中的其他文件都不删除")) << sink.questions[0].toStdString();
  EXPECT_EQ(folder_files(), first);
  sink.answers = {1};  // 覆盖为本孔
  sink.messages.clear();
  EXPECT_TRUE(main().generate_all());
  EXPECT_EQ(file_bytes(folder("备注.wat")), "我的备注\r\n");
  ASSERT_FALSE(sink.messages.empty());
  EXPECT_TRUE(sink.messages.back().text.contains("备注.wat 无法确认是否为本程序生成（清单文件 .zelmar-folder 已损坏或无法读取），未删除"))
      << sink.messages.back().text.toStdString();
  // the folder is the hole's now: its own 备注.wat is still none of ours
  sink.messages.clear();
  EXPECT_TRUE(main().generate_all(true));
  EXPECT_EQ(file_bytes(folder("备注.wat")), "我的备注\r\n");
  ASSERT_FALSE(sink.messages.empty());
  EXPECT_TRUE(sink.messages.back().text.contains("备注.wat 不是本程序生成的，未删除")) << sink.messages.back().text.toStdString();
}

TEST_F(ShellTest, DialogsStartFromTheHoleSheetThenWhatWasUsedWithTheWorkbookThenTheDefaults) {
  without_workbook();
  QWidget* frame = open("shengchengtukuang", "Form3");
  box(frame, 9)->setText("2020年1月1日");
  box(frame, 3)->setText("88");
  click(frame, 1);
  flush_deletes();
  frame = open("shengchengtukuang", "Form3");
  EXPECT_EQ(box(frame, 9)->text(), "2020年1月1日");  // remembered with this workbook
  EXPECT_EQ(box(frame, 3)->text(), "88");
  QWidget* signoff = open("shengchengzerenbiao", "Form1");
  EXPECT_EQ(box(signoff, 23)->text(), "88");  // one depth for every dialog
  click(frame, 2);                            // 恢复默认
  EXPECT_EQ(box(frame, 9)->text(), "2012年3月23日");
  EXPECT_EQ(box(frame, 3)->text(), "500");
  EXPECT_EQ(box(signoff, 23)->text(), "500");
  frame->close();
  signoff->close();
  flush_deletes();

  main().open_workbook(QString::fromUtf8(data("hole-sheet/hole-sheet.xls")));
  frame = open("shengchengtukuang", "Form3");
  EXPECT_EQ(box(frame, 1)->text(), "青石岭矿区东矿段ZK1201钻孔综合柱状图");
  EXPECT_EQ(box(frame, 3)->text(), "352.6");
  EXPECT_EQ(box(frame, 18)->text(), "1286.4");
  frame->close();
  flush_deletes();
  main().open_workbook(q(folder("没有.xls")));
  frame = open("shengchengtukuang", "Form3");
  EXPECT_EQ(box(frame, 9)->text(), "2020年1月1日");  // 恢复默认 ran nothing: the last run's values stay
  EXPECT_EQ(box(frame, 3)->text(), "88");
}

TEST_F(ShellTest, TitleAndDepthTypedInOneDialogShowInTheOthers) {
  without_workbook();
  QWidget* frame = open("shengchengtukuang", "Form3");
  QWidget* signoff = open("shengchengzerenbiao", "Form1");
  QWidget* tables = open("kongshengbiao", "Form4");
  box(frame, 1)->clear();
  QTest::keyClicks(box(frame, 1), "ZK7");
  EXPECT_EQ(box(signoff, 2)->text(), "ZK7");
  box(tables, 93)->clear();
  QTest::keyClicks(box(tables, 93), "123.5");
  EXPECT_EQ(box(frame, 3)->text(), "123.5");
  EXPECT_EQ(box(signoff, 23)->text(), "123.5");
}

TEST_F(ShellTest, GenerateAllWritesEveryFileAndSaysWhenAppendedFilesHoldBlocks) {
  services().marker = folder("没有/excel.bz");
  services().workbook = data_file("hole-sheet/hole-sheet.xls");  // every column a command draws from
  action("quanbushengcheng")->trigger();
  std::string completions;
  std::size_t files = 0;
  for (const Command& c : commands()) {
    completions += (completions.empty() ? "" : "\n") + std::string(c.completion);
    files += c.files.size();
  }
  EXPECT_EQ(folder_files().size(), files - 1);  // all but 孔深孔斜数据.wat: the hole sheet has no survey sheets
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text.toStdString(), completions);
  EXPECT_NE(file_bytes(folder("图框.wat")).find("\"352.6\""), std::string::npos);  // the hole sheet's depth

  // the sign-off dialog's second run asks, and replaces by default
  sink.messages.clear();
  click(open("shengchengzerenbiao", "Form1"), 3);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.questions.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, "责任表生成完毕");
  EXPECT_EQ(exchange_block_count(file_bytes(folder("责任表.wat")), Layout::Point), 1);
  // 追加 says what the file now holds and what the GIS will do with it
  sink.messages.clear();
  sink.answers = {1};
  flush_deletes();
  click(open("shengchengzerenbiao", "Form1"), 3);
  EXPECT_EQ(sink.messages.at(0).text,
            "责任表生成完毕\n责任表.wat 原有 1 块，追加后共 2 块；导入后图中会重叠，如需重新生成请在“文件”菜单中选“覆盖追加文件”");
  // 覆盖追加文件, remembered, rewrites them without asking
  action("fugaizhuijiawenjian")->trigger();
  sink.messages.clear();
  sink.questions.clear();
  flush_deletes();
  click(open("shengchengzerenbiao", "Form1"), 3);
  EXPECT_EQ(sink.messages.at(0).text, "责任表生成完毕");
  EXPECT_TRUE(sink.questions.empty());
  EXPECT_EQ(exchange_block_count(file_bytes(folder("责任表.wat")), Layout::Point), 1);
  MainWindow later(services());
  EXPECT_TRUE(later.findChild<QAction*>("fugaizhuijiawenjian")->isChecked());
}

TEST_F(ShellTest, TabFollowsTheLayoutEscClosesAndAnErrorPutsTheFocusOnItsField) {
  without_workbook();
  QWidget* frame = open("shengchengtukuang", "Form3");
  QApplication::setActiveWindow(frame);
  box(frame, 1)->setFocus();
  QStringList visited;
  for (int i = 0; i < 17; ++i) {
    visited << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // rows left to right, top to bottom: dates, X Y H, depth and angles, the scale, the grades
  EXPECT_EQ(visited.join(' ').toStdString(), "Text1 Text9 Text10 Text14 Text16 Text18 Text3 Text7 Text21 Combo1 Text23 Text24 Text25 Text26 Text27 Command1 Command2");
  box(frame, 3)->setText("abc");
  click(frame, 1);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(frame->focusWidget(), box(frame, 3));
  EXPECT_EQ(box(frame, 3)->selectedText(), "abc");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(frame->isVisible());
}

// A survey value typed into the depth dialog's grid is ruled as the sheets' are: the error names
// its survey, nothing is written, and the focus goes to its box.
TEST_F(ShellTest, ASurveyValueTheRulesRefuseIsNamedAndTakesTheFocus) {
  without_workbook();
  QWidget* form = open("kongshengbiao", "Form4");
  QApplication::setActiveWindow(form);
  box(form, 93)->setText("100");
  box(form, 59)->setText("48.2");  // the first survey's 孔深
  box(form, 60)->setText("60");    // the second's
  box(form, 71)->setText("95");    // its 倾角
  click(form, 1);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].kind, MessageSink::Kind::Failure);
  EXPECT_EQ(sink.messages[0].text.toStdString(), "弯曲度测量表第2次测量：倾角 95 的大小超过 90 度");
  EXPECT_TRUE(folder_files().empty());
  EXPECT_EQ(form->focusWidget(), box(form, 71));
  box(form, 71)->setText("89");
  box(form, 60)->setText("40");  // above the survey before it
  sink.messages.clear();
  click(form, 1);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text.toStdString(),
            "弯曲度测量表第2次测量：孔深 40 小于上一次测量的孔深 48.2（应按孔深由浅到深排列）");
  EXPECT_EQ(form->focusWidget(), box(form, 60));
}

TEST_F(ShellTest, StandardButtonsReadInChinese) {
  ASSERT_TRUE(install_qt_translation(*QCoreApplication::instance()));
  QMessageBox box(QMessageBox::Warning, "Zelmar", "x", QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "确定");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "取消");
}

}  // namespace
}  // namespace zelmar::gui::testing
