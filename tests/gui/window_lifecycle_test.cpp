// One window of each kind at a time, defaults after closing, and how the tool ends.
#include <QTimer>

#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

struct SingleCase {
  const char* item;
  const char* form;
  int field;            // a text box to type into
  const char* default_text;
};

void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.form; }

class SingleWindow : public ShellTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleWindow, ShownAgainKeepsWhatWasTypedAndAfterClosingShowsTheDefaults) {
  without_workbook();
  const SingleCase& c = GetParam();
  QPointer<QWidget> first = open(c.item, c.form);
  ASSERT_TRUE(first);
  box(first, c.field)->setText("typed");
  QWidget* again = open(c.item, c.form);
  EXPECT_EQ(again, first.data());
  EXPECT_EQ(top_levels(c.form).size(), 1u);
  EXPECT_EQ(box(again, c.field)->text(), "typed");

  first->close();
  flush_deletes();
  EXPECT_FALSE(first) << "a closed window is discarded";
  QWidget* fresh = open(c.item, c.form);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(box(fresh, c.field)->text(), QString::fromUtf8(c.default_text));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_TRUE(folder_files().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, SingleWindow,
                         ::testing::Values(SingleCase{"shengchengtukuang", "Form3", 1, "**矿区**矿段ZK****钻孔综合柱状图"},
                                           SingleCase{"shengchengzerenbiao", "Form1", 23, "500"},
                                           SingleCase{"kongshengbiao", "Form4", 93, "500"},
                                           SingleCase{"guanyuruanjian", "Form5", 2, "请与本单位地质资料室联系"}),
                         [](const auto& info) { return std::string(info.param.form); });

TEST_F(ShellTest, DialogsOfEachKindStandSideBySide) {
  for (const char* item : {"shengchengtukuang", "shengchengzerenbiao", "kongshengbiao", "guanyuruanjian"})
    action(item)->trigger();
  for (const char* form : {"Form3", "Form1", "Form4", "Form5"}) EXPECT_NE(top_level(form), nullptr) << form;
}

/// Runs the event loop until something ends it; a watchdog ends it with 99 after five seconds.
int run_event_loop() {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(5000);
  return QCoreApplication::exec();
}

TEST_F(ShellTest, QuitEndsTheToolAtOnceWithDialogsOpen) {
  main().show();
  open("shengchengtukuang", "Form3");
  open("guanyuruanjian", "Form5");
  QApplication::setQuitOnLastWindowClosed(false);  // only 退出 may end the loop here
  QTimer::singleShot(0, action("tuichu"), &QAction::trigger);
  EXPECT_EQ(run_event_loop(), 0);
  EXPECT_TRUE(sink.messages.empty());  // no question asked
  QApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(ShellTest, ClosingTheMainWindowLeavesTheAboutBoxRunningUntilItCloses) {
  QApplication::setQuitOnLastWindowClosed(true);
  main().show();
  QPointer<QWidget> about = open("guanyuruanjian", "Form5");
  bool about_stayed = false;
  QTimer::singleShot(0, &main(), &QWidget::close);
  QTimer::singleShot(50, &main(), [&] {
    about_stayed = about && about->isVisible();
    if (about) about->close();
  });
  EXPECT_EQ(run_event_loop(), 0);
  EXPECT_TRUE(about_stayed);
  EXPECT_FALSE(main().isVisible());
}

}  // namespace
}  // namespace zelmar::gui::testing
