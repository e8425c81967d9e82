#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <string>

#include "core/workbook/isolation/load_workbook.h"
#include "gui/check/check_window.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar::gui {
namespace {

using zelmar::testing::TempDir;

using zelmar::testing::data;

/// The window and what the tests look at, found by their object names.
struct Window {
  explicit Window(const std::filesystem::path& workbook) : window(workbook) {}
  CheckWindow window;
  QLabel* summary = window.findChild<QLabel*>("summaryLabel");
  QTableView* table = window.findChild<QTableView*>("findingsTable");
  QPushButton* recheck = window.findChild<QPushButton*>("recheckButton");

  int rows() const { return table->model()->rowCount(); }
  QString cell(int row, int column) const { return table->model()->index(row, column).data().toString(); }
  QStringList line(int row) const {
    QStringList cells;
    for (int c = 0; c < table->model()->columnCount(); ++c) cells << cell(row, c);
    return cells;
  }
};

TEST(CheckWindow, NamesCaptionAndControls) {
  Window w(data("sample-hole.xls"));
  EXPECT_EQ(w.window.objectName(), "CheckWindow");
  EXPECT_EQ(w.window.windowTitle(), "检查钻孔数据");
  ASSERT_TRUE(w.summary && w.table && w.recheck);
  EXPECT_EQ(w.recheck->text(), "重新检查(&R)");
  EXPECT_EQ(w.window.findChild<QPushButton*>("cellsButton")->text(), "读到的内容(&C)");
  QStringList headings;
  for (int c = 0; c < w.table->model()->columnCount(); ++c)
    headings << w.table->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, QStringList({"工作表", "行", "列", "内容", "问题", "级别"}));
}

TEST(CheckWindow, CleanWorkbookSaysNoProblemFound) {
  Window w(data("sample-hole.xls"));
  EXPECT_EQ(w.rows(), 0);
  EXPECT_EQ(w.summary->text().toStdString(), "钻孔工作簿 " + data("sample-hole.xls") + "：未发现问题");
}

TEST(CheckWindow, ListsTheFindingsInTheCheckOrder) {
  Window w(data("check/defects.xls"));
  ASSERT_EQ(w.rows(), 4);
  EXPECT_EQ(w.line(0), QStringList({"第1个工作表（回次）", "4", "E（岩矿芯长）", "3.9", "岩矿芯长大于进尺（3）", "错误"}));
  EXPECT_EQ(w.line(3), QStringList({"第3个工作表（样品）", "3", "D（至）", "\"5.5\"", "至是文本形式的数字，请改为数值", "警告"}));
  EXPECT_EQ(w.summary->text().toStdString(),
            "钻孔工作簿 " + data("check/defects.xls") + "：共发现 3 个错误、1 个警告");
  w.table->sortByColumn(5, Qt::DescendingOrder);
  EXPECT_EQ(w.cell(0, 5), "警告");
}

TEST(CheckWindow, CutsALongCellAndSaysAFindingOfManyRowsOnce) {
  Window w(data("check/long-and-repeated.xls"));  // 进尺 of 70 characters, 采取率 empty in every run
  ASSERT_EQ(w.rows(), 2);
  EXPECT_EQ(w.line(0), QStringList({"第1个工作表（回次）", "2", "D（进尺）", "\"" + QString(59, QChar(0x957F)) + "…（共 72 字）",
                                    "进尺不是数字", "错误"}));
  EXPECT_EQ(w.line(1), QStringList({"第1个工作表（回次）", "2–4（共 3 行）", "F（采取率）", "（空）", "采取率为空", "警告"}));
  // the totals count findings, not lines
  EXPECT_EQ(w.summary->text().toStdString(),
            "钻孔工作簿 " + data("check/long-and-repeated.xls") + "：共发现 1 个错误、3 个警告");
}

TEST(CheckWindow, SortsRowsAsNumbersAndSheetsBackIntoOrder) {
  Window w(data("bad-depth.xls"));  // findings on rows 6 of sheet 2 and 2 to 56 of sheet 3
  ASSERT_GT(w.rows(), 50);
  w.table->sortByColumn(1, Qt::DescendingOrder);
  EXPECT_EQ(w.cell(0, 1), "56");
  w.table->sortByColumn(0, Qt::AscendingOrder);
  EXPECT_EQ(w.line(0).mid(0, 3), QStringList({"第2个工作表（分层）", "6", "B（孔深）"}));
  EXPECT_EQ(w.line(1).mid(0, 3), QStringList({"第3个工作表（样品）", "2", "D（至）"}));
}

TEST(CheckWindow, ShowsTheCellsOfTheSelectedFindingsRow) {
  Window w(data("bad-depth.xls"));
  w.table->sortByColumn(0, Qt::AscendingOrder);
  w.table->setCurrentIndex(w.table->model()->index(0, 2));  // sheet 2, row 6
  auto* button = w.window.findChild<QPushButton*>("cellsButton");
  ASSERT_TRUE(button);
  button->click();
  auto* text = w.window.findChild<QPlainTextEdit*>("cellsText");
  ASSERT_TRUE(text);
  const QString shown = text->toPlainText();
  EXPECT_TRUE(shown.startsWith("第2个工作表（分层），第6行\n")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("B（孔深）：文本 12..5m\n")) << shown.toStdString();
}

TEST(CheckWindow, WorksByKeyboardWithOneWindowOfCells) {
  Window w(data("bad-depth.xls"));
  w.window.show();
  QApplication::setActiveWindow(&w.window);
  w.table->sortByColumn(0, Qt::AscendingOrder);
  w.table->setFocus();
  w.table->setCurrentIndex(w.table->model()->index(0, 0));
  // Enter on a finding, then on another, shows their cells in the same window
  QTest::keyClick(w.table, Qt::Key_Return);
  QTest::keyClick(w.table, Qt::Key_Down);
  QTest::keyClick(w.table, Qt::Key_Return);
  const auto windows = w.window.findChildren<QWidget*>("CellsWindow");
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(windows[0]->isVisible());
  EXPECT_TRUE(w.window.findChild<QPlainTextEdit*>("cellsText")->toPlainText().startsWith("第3个工作表（样品），第2行\n"));
  QApplication::setActiveWindow(windows[0]);
  QTest::keyClick(windows[0], Qt::Key_Escape);
  EXPECT_FALSE(windows[0]->isVisible());
  // Tab leaves the table for the buttons; Esc closes the window
  QApplication::setActiveWindow(&w.window);
  w.table->setFocus();
  QTest::keyClick(w.table, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.window.findChild<QPushButton*>("cellsButton"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.window.isVisible());
}

TEST(CheckWindow, ShowsWhyAWorkbookCannotBeRead) {
  Window w(data("not-a-workbook.xls"));
  EXPECT_EQ(w.rows(), 0);
  EXPECT_EQ(w.summary->text().toStdString(), "无法打开钻孔工作簿 " + data("not-a-workbook.xls") +
                                                 "：这是文本文件（可能是 CSV），不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）；请在电子表格程序中另存为其中一种");
}

// The reader stands in for one that a damaged workbook makes crash: the window says so and
// reads again when the reader works.
TEST(CheckWindow, OutlivesAReaderThatCrashes) {
  TempDir dir;
  const auto workbook = dir / "bb.xls";
  dir.write("bb.xls", "segfault");
  set_workbook_reader(ZELMAR_FAKE_READER);
  Window w(workbook);
  set_workbook_reader({});
  EXPECT_EQ(w.rows(), 0);
  EXPECT_EQ(w.summary->text().toStdString(), "无法读取钻孔工作簿 " + workbook.string() + "：文件已损坏或格式异常");
  std::filesystem::copy_file(data("check/defects.xls"), workbook, std::filesystem::copy_options::overwrite_existing);
  w.recheck->click();
  EXPECT_EQ(w.rows(), 4);
}

TEST(CheckWindow, RecheckReadsTheWorkbookAsItIsNow) {
  TempDir dir;
  const auto workbook = dir / "bb.xls";
  std::filesystem::copy_file(data("check/warnings-only.xls"), workbook);
  Window w(workbook);
  EXPECT_EQ(w.rows(), 2);
  std::filesystem::copy_file(data("check/defects.xls"), workbook, std::filesystem::copy_options::overwrite_existing);
  w.recheck->click();
  EXPECT_EQ(w.rows(), 4);
  std::filesystem::remove(workbook);
  w.recheck->click();
  EXPECT_EQ(w.rows(), 0);
  EXPECT_EQ(w.summary->text().toStdString(), "无法打开钻孔工作簿 " + workbook.string() + "：文件不存在");
}

}  // namespace
}  // namespace zelmar::gui

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
