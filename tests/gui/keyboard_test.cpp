// The dialogs by keyboard alone: Enter generates, Tab reaches every box and button as one reads
// them and passes the labels by, Esc closes; and the values that belong to the organisation
// follow the user from workbook to workbook.
#include <QPushButton>
#include <QTest>

#include "core/input_fields.h"
#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

namespace fs = std::filesystem;

QString q(const fs::path& p) { return QString::fromStdString(path_utf8(p)); }

struct EnterCase {
  const char* item;
  const char* form;
  int field;         // a text box to press Enter in; 0: on the focused generate button
  const char* button;
  const char* file;  // a file the command writes
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.form << " " << c.field; }

class EnterGenerates : public ShellTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterGenerates, InAFieldOrOnTheFocusedButton) {
  const EnterCase& c = GetParam();
  QPointer<QWidget> form = open(c.item, c.form);
  ASSERT_TRUE(form);
  QApplication::setActiveWindow(form);
  QWidget* target = c.field ? static_cast<QWidget*>(box(form, c.field)) : form->findChild<QPushButton*>(c.button);
  ASSERT_NE(target, nullptr);
  target->setFocus();
  QTest::keyClick(target, Qt::Key_Return);
  EXPECT_EQ(folder_files().count(c.file), 1u) << c.file;
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "completion");
  flush_deletes();
  EXPECT_FALSE(form);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EnterGenerates,
                         ::testing::Values(EnterCase{"shengchengtukuang", "Form3", 16, "Command1", "图框.wal"},
                                           EnterCase{"shengchengtukuang", "Form3", 0, "Command1", "图框.wal"},
                                           EnterCase{"shengchengzerenbiao", "Form1", 4, "Command3", "责任表.wal"},
                                           EnterCase{"shengchengzerenbiao", "Form1", 0, "Command3", "责任表.wal"},
                                           EnterCase{"kongshengbiao", "Form4", 93, "Command1", "孔深孔斜.wal"}),
                         [](const auto& info) {
                           return std::string(info.param.form) + (info.param.field ? "Field" : "Button");
                         });

TEST_F(ShellTest, EnterOnRestoreDefaultsRestoresThemAndGeneratesNothing) {
  without_workbook();
  QWidget* form = open("shengchengtukuang", "Form3");
  QApplication::setActiveWindow(form);
  box(form, 1)->setText("某矿区ZK1钻孔综合柱状图");
  auto* reset = form->findChild<QPushButton*>("Command2");
  reset->setFocus();
  QTest::keyClick(reset, Qt::Key_Return);
  EXPECT_EQ(box(form, 1)->text().toStdString(), kDefaultTitle);
  EXPECT_TRUE(folder_files().empty());
  EXPECT_TRUE(form->isVisible());
}

TEST_F(ShellTest, TheDepthGridIsReachedByTabItsTypedValuesAreWrittenAndComeBack) {
  without_workbook();
  QWidget* form = open("kongshengbiao", "Form4");
  QApplication::setActiveWindow(form);
  box(form, 14)->setFocus();  // 记录孔深, first survey
  // through the grids by Tab: never on a label, the numbers of the surveys or the title cells,
  // and on to the button
  QStringList visited;
  for (int i = 0; i < 75 && QApplication::focusWidget()->objectName() != "Command1"; ++i) {
    visited << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command1");
  EXPECT_EQ(visited.size(), 3 * 10 + 3 * 10 + 1);  // three rows of ten in each grid, the method
  EXPECT_EQ(visited.mid(0, 3).join(' '), "Text14 Text15 Text16");
  EXPECT_EQ(visited.mid(10, 2).join(' '), "Text25 Text26");  // row by row
  EXPECT_FALSE(visited.contains("Text13"));               // 检查次序's last number
  EXPECT_FALSE(visited.contains("Text47"));               // 测量次序's label
  // typed over the grey examples: written as typed, the examples never
  box(form, 14)->setText("48.2");
  box(form, 25)->setText("48.1");
  box(form, 36)->setText("0.1");
  box(form, 15)->setText("100.3");  // the second check without its error: their difference
  box(form, 26)->setText("100.05");
  box(form, 59)->setText("48.2");  // 孔深
  box(form, 70)->setText("89.1");  // 倾角
  box(form, 81)->setText("11.5");  // 方位角
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  const auto files = folder_files();
  ASSERT_EQ(files.count("孔深孔斜数据.wat"), 1u);
  const std::string& data = files.at("孔深孔斜数据.wat");
  for (const char* typed : {"\"48.2\"", "\"48.1\"", "\"0.1\"", "\"89.1\"", "\"11.5\"", "\"0.25\""})
    EXPECT_NE(data.find(typed), std::string::npos) << typed;
  EXPECT_EQ(data.find("\"50.03\""), std::string::npos);
  // the dialog opens again with them; the cells left empty show the examples
  flush_deletes();
  QWidget* again = open("kongshengbiao", "Form4");
  EXPECT_EQ(box(again, 14)->text(), "48.2");
  EXPECT_EQ(box(again, 70)->text(), "89.1");
  EXPECT_EQ(box(again, 16)->text(), "");
  EXPECT_EQ(box(again, 16)->placeholderText(), "150.03");
}

TEST_F(ShellTest, EscClosesEveryDialogAndTheAboutBox) {
  without_workbook();
  for (const auto& [item, form_name] : {std::pair{"shengchengtukuang", "Form3"}, {"shengchengzerenbiao", "Form1"},
                                       {"kongshengbiao", "Form4"}, {"guanyuruanjian", "Form5"}}) {
    SCOPED_TRACE(form_name);
    QWidget* form = open(item, form_name);
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    QWidget* focus = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    flush_deletes();
  }
}

TEST_F(ShellTest, TheOrganisationsCellsFollowFromWorkbookToWorkbookButAHoleSheetWins) {
  fs::copy_file(data_file("sample-hole.xls"), folder("ZK1.xls"));
  fs::copy_file(data_file("sample-hole.xls"), folder("ZK2.xls"));
  main().open_workbook(q(folder("ZK1.xls")));
  QWidget* form = open("shengchengzerenbiao", "Form1");
  box(form, 1)->setText("青石岭地质勘查有限公司");
  box(form, 4)->setText("张三");  // 拟编
  box(form, 14)->setText("2013.6.1");  // 日期: the hole's own
  form->findChild<QPushButton*>("Command3")->click();
  flush_deletes();
  main().open_workbook(q(folder("ZK2.xls")));
  form = open("shengchengzerenbiao", "Form1");
  EXPECT_EQ(box(form, 1)->text(), "青石岭地质勘查有限公司");
  EXPECT_EQ(box(form, 4)->text(), "张三");
  EXPECT_EQ(box(form, 14)->text(), "2012.5.13");
  form->close();
  flush_deletes();
  // a hole sheet that names its company wins over the remembered one
  main().open_workbook(q(data_file("hole-sheet/hole-sheet.xls")));
  form = open("shengchengzerenbiao", "Form1");
  EXPECT_EQ(box(form, 1)->text(), "青石岭矿业有限公司");
  EXPECT_EQ(box(form, 4)->text(), "李明");
}

}  // namespace
}  // namespace zelmar::gui::testing
