// The first start: the main window says which workbook the work starts from, what it holds or
// why it cannot be read, and where to open one when there is none.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <chrono>
#include <fstream>

#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

namespace fs = std::filesystem;

QString q(const fs::path& p) { return QString::fromStdString(path_utf8(p)); }

QString label(QWidget& w, const char* name) {
  auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
  EXPECT_NE(l, nullptr) << name;
  return l ? l->text() : QString();
}

/// The first half of a workbook: what a copy cut short leaves.
void write_truncated(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(to, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
}

TEST_F(ShellTest, WithoutAWorkbookTheWindowSaysNoneIsChosenAndWhereToOpenOne) {
  without_workbook();
  EXPECT_EQ(main().workbook_read(), MainWindow::WorkbookRead::None);
  EXPECT_EQ(label(main(), "gongzuobu"), "尚未选择钻孔工作簿");
  EXPECT_TRUE(label(main(), "gaiyao").contains("不存在。请先打开钻孔工作簿（Ctrl+O）"));
  EXPECT_TRUE(main().status_text().startsWith("钻孔工作簿：" + q(folder("没有.xls")) + "（不存在）"));
  auto* open_button = main().findChild<QPushButton*>("dakaigongzuobuanniu");
  ASSERT_NE(open_button, nullptr);
  EXPECT_EQ(open_button->text(), "打开钻孔工作簿(&O)…");
  // 全部生成 points to 打开钻孔工作簿 and writes nothing, no folder either
  action("quanbushengcheng")->trigger();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "failure");
  EXPECT_EQ(sink.messages[0].text, "尚未选择钻孔工作簿（" + q(folder("没有.xls")) +
                                       " 不存在）：请在“文件”菜单中选“打开钻孔工作簿…”（Ctrl+O）");
  EXPECT_EQ(main().statusBar()->currentMessage(), sink.messages[0].text);
  EXPECT_TRUE(folder_files().empty());
  // the button opens the chooser; the workbook chosen is read at once
  choosers.workbook_answer = q(data_file("sample-hole.xls"));
  open_button->click();
  EXPECT_EQ(choosers.asked, 1);
  EXPECT_EQ(main().workbook_read(), MainWindow::WorkbookRead::Read);
  EXPECT_EQ(label(main(), "gongzuobu"), q(data_file("sample-hole.xls")));
}

struct SummaryCase {
  const char* workbook;
  const char* summary;
};

class WorkbookSummary : public ShellTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(WorkbookSummary, IsShownAsSoonAsTheWorkbookIsOpen) {
  choosers.workbook_answer = q(data_file(GetParam().workbook));
  action("dakaigongzuobu")->trigger();
  EXPECT_EQ(main().workbook_read(), MainWindow::WorkbookRead::Read);
  EXPECT_EQ(label(main(), "gaiyao").toStdString(), GetParam().summary);
  EXPECT_TRUE(sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, WorkbookSummary,
    ::testing::Values(
        // none of the optional columns and sheets
        SummaryCase{"sample-hole.xls",
                    "钻孔：（工作簿未给出标题）\n终孔孔深：352.6 m\n回次 118，分层 14，样品 55\n"
                    "无：岩性列、岩矿芯描述列、分析结果列、标志面夹角工作表、标本工作表、钻孔结构工作表、简易水文工作表、封孔工作表和富水性列、备注工作表和备注列、"
                    "钻孔信息工作表、孔深检查工作表、测斜工作表"},
        // the title from the hole sheet, and the grade columns by name
        SummaryCase{"hole-sheet/hole-sheet.xls",
                    "钻孔：青石岭矿区东矿段ZK1201钻孔综合柱状图\n终孔孔深：352.6 m\n回次 118，分层 14，样品 55\n"
                    "有：岩性列、岩矿芯描述列、分析结果列（Mo、WO3、Cu、Pb、Zn）、标志面夹角工作表、标本工作表、钻孔结构工作表、简易水文工作表、封孔工作表和富水性列、备注工作表和备注列、"
                    "钻孔信息工作表\n"
                    "无：孔深检查工作表、测斜工作表"},
        SummaryCase{"survey-hole.xls",
                    "钻孔：（工作簿未给出标题）\n终孔孔深：352.6 m\n回次 118，分层 14，样品 55\n"
                    "有：孔深检查工作表、测斜工作表\n无：岩性列、岩矿芯描述列、分析结果列、标志面夹角工作表、标本工作表、钻孔结构工作表、简易水文工作表、封孔工作表和富水性列、备注工作表和备注列、"
                    "钻孔信息工作表"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A workbook with every optional column and sheet has the longest summary: the window grows to
// show all of it, not cut at the bottom.
TEST_F(ShellTest, TheWindowGrowsToShowTheWholeSummary) {
  main().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
  const int before = main().height();
  main().open_workbook(q(data_file("hole-sheet/hole-sheet.xls")));
  auto* summary = main().findChild<QLabel*>("gaiyao");
  ASSERT_NE(summary, nullptr);
  const auto whole = [summary] { return summary->height() >= summary->heightForWidth(summary->width()); };
  for (int i = 0; i < 50 && !whole(); ++i) QTest::qWait(20);
  EXPECT_TRUE(whole()) << summary->height() << " < " << summary->heightForWidth(summary->width());
  EXPECT_GE(main().height(), before);
}

TEST_F(ShellTest, TheWindowsGenerateAllIsTheMenus) {
  EXPECT_EQ(label(main(), "shuchulujing"), q(folder()));
  // the window's 全部生成 is the menu's
  auto* generate = main().findChild<QPushButton*>("quanbushengchenganniu");
  ASSERT_NE(generate, nullptr);
  generate->click();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "completion");
  EXPECT_TRUE(fs::exists(folder("回次线.wal")));
}

TEST_F(ShellTest, AWorkbookSavedWhileTheWindowWasInTheBackgroundIsReadAgain) {
  fs::copy_file(data_file("sample-hole.xls"), folder("ZK1.xls"));
  main().open_workbook(q(folder("ZK1.xls")));
  main().show();
  EXPECT_EQ(main().workbook_read(), MainWindow::WorkbookRead::Read);
  write_truncated(data_file("sample-hole.xls"), folder("ZK1.xls"));
  fs::last_write_time(folder("ZK1.xls"), fs::last_write_time(folder("ZK1.xls")) + std::chrono::seconds(2));
  QApplication::setActiveWindow(&main());
  QEvent activation(QEvent::ActivationChange);
  QApplication::sendEvent(&main(), &activation);
  EXPECT_EQ(main().workbook_read(), MainWindow::WorkbookRead::Broken);
  EXPECT_TRUE(sink.messages.empty());  // said in the window, not in a box
}

TEST_F(ShellTest, ABrokenWorkbookSaysWhyWhenItIsOpenedNotAtGenerateTime) {
  write_truncated(data_file("sample-hole.xls"), folder("ZK9.xls"));
  choosers.workbook_answer = q(folder("ZK9.xls"));
  action("dakaigongzuobu")->trigger();
  EXPECT_EQ(main().workbook_read(), MainWindow::WorkbookRead::Broken);
  EXPECT_EQ(label(main(), "gongzuobu"), q(folder("ZK9.xls")));
  const QString error = label(main(), "gaiyao");
  EXPECT_TRUE(error.contains(q(folder("ZK9.xls")))) << error.toStdString();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "failure");
  EXPECT_EQ(sink.messages[0].text, error);
  // a window started with it shows the same, without a message
  sink.messages.clear();
  MainWindow later(services());
  EXPECT_EQ(later.workbook_read(), MainWindow::WorkbookRead::Broken);
  EXPECT_EQ(label(later, "gaiyao"), error);
  EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zelmar::gui::testing
