// The sign-off block's 比例尺 in the desktop: it follows every change of the chart's depth scale;
// a text typed there holds only at the scale it was typed at.
#include <QComboBox>
#include <QPushButton>

#include <string>

#include "core/base/gbk.h"
#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

class SignOffScale : public ShellTest {
 protected:
  QWidget* sign_off() {
    flush_deletes();
    return open("shengchengzerenbiao", "Form1");
  }
  /// Chooses the scale in the frame dialog and draws the frame; `answer` to a question the run
  /// asks (1 cancels the one about a folder drawn at another scale).
  void frame_at(const char* scale, int answer = 0) {
    flush_deletes();
    QWidget* frame = open("shengchengtukuang", "Form3");
    frame->findChild<QComboBox*>("Combo1")->setCurrentText(scale);
    sink.answers = {answer};
    frame->findChild<QPushButton*>("Command1")->click();
  }
  bool sign_off_writes(const std::string& text) {
    return zelmar::testing::file_bytes(folder("责任表.wat")).find(utf8_to_gbk("\"" + text + "\"")) != std::string::npos;
  }
};

TEST_F(SignOffScale, ATypedScaleHoldsAtItsScaleAndGivesWayWhenTheScaleChanges) {
  without_workbook();
  QWidget* form = sign_off();
  EXPECT_EQ(box(form, 10)->text(), "1：200");
  box(form, 10)->setText("1：250");
  form->findChild<QPushButton*>("Command3")->click();
  EXPECT_TRUE(sign_off_writes("1：250"));
  EXPECT_EQ(box(sign_off(), 10)->text(), "1：250");  // remembered at 1:200

  // the frame at 1:500 (its run cancelled: the folder is drawn at 1:200); the open dialog follows
  frame_at("1:500", 1);
  ASSERT_TRUE(top_level("Form1"));
  EXPECT_EQ(box(top_level("Form1"), 10)->text(), "1：500");
  top_level("Form1")->close();
  EXPECT_EQ(box(sign_off(), 10)->text(), "1：500");
  top_level("Form1")->close();
  // back at 1:200 the text typed there before does not come back
  frame_at("1:200");
  EXPECT_EQ(box(sign_off(), 10)->text(), "1：200");
  top_level("Form1")->close();
  // 恢复默认 puts the chart's scale back, not 1:200
  frame_at("1:500", 1);
  QWidget* again = sign_off();
  box(again, 10)->setText("1：250");
  again->findChild<QPushButton*>("Command4")->click();
  EXPECT_EQ(box(again, 10)->text(), "1：500");
}

TEST_F(SignOffScale, GenerateAllTakesTheFrameDialogsScaleOverWhatAnOpenSignOffHolds) {
  // the sample hole; the sign-off dialog open at 1:200, the frame dialog's choice of 1:500 not
  // yet run: 全部生成 draws at 1:500 and writes 1：500
  QWidget* form = sign_off();
  EXPECT_EQ(box(form, 10)->text(), "1：200");
  open("shengchengtukuang", "Form3")->findChild<QComboBox*>("Combo1")->setCurrentText("1:500");
  action("quanbushengcheng")->trigger();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "completion") << sink.messages[0].text.toStdString();
  EXPECT_TRUE(sign_off_writes("1：500"));
  EXPECT_FALSE(sign_off_writes("1：200"));
  EXPECT_EQ(box(form, 10)->text(), "1：500");
}

}  // namespace
}  // namespace zelmar::gui::testing
