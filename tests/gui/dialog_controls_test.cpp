// Every control of the dialogs and the About box: names, kinds, texts, places, sizes, fonts.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <set>

#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

/// (left, top, width, height) in twips, as the window definitions give them.
QRect px(int left, int top, int width, int height) {
  for (int t : {left, top, width, height}) EXPECT_EQ(t % 15, 0) << t;
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

QColor menu_colour() { return QApplication::palette("QMenu").color(QPalette::Window); }

bool is_song(const QFont& font, double pt) {
  return font.pointSizeF() == pt && (font.families().contains("宋体") || font.families().contains("SimSun"));
}

// ---- the windows themselves

struct WindowCase {
  const char* item;
  const char* form;
  const char* caption;
  int width, height;  // client area, twips
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.form; }

class DialogWindow : public ShellTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DialogWindow, HasFixedBorderWithoutMinimiseOrMaximiseAndIsCentred) {
  const WindowCase& c = GetParam();
  QWidget* w = open(c.item, c.form);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
  const QSize client = px(0, 0, c.width, c.height).size();
  EXPECT_EQ(w->size(), client);
  EXPECT_EQ(w->minimumSize(), client);
  EXPECT_EQ(w->maximumSize(), client);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(w->parentWidget(), nullptr);  // no owner: the main window may close first
  expect_centred(w);
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogWindow,
                         ::testing::Values(WindowCase{"shengchengtukuang", "Form3", "生成图框", 5655, 4935},
                                           WindowCase{"shengchengzerenbiao", "Form1", "生成责任表", 5535, 4245},
                                           WindowCase{"kongshengbiao", "Form4", "生成孔深检查表", 11805, 5655},
                                           WindowCase{"guanyuruanjian", "Form5", "关于软件", 3975, 2055}),
                         [](const auto& info) { return std::string(info.param.form); });

// ---- controls listed one by one: the frame dialog and the About box

enum class Look { Frame, Field, Caption, CentredCaption, Button, Label, Notice, Picture };

struct ControlCase {
  const char* name;
  Look look;
  const char* text;    // null: not checked
  const char* parent;  // object name of the frame or window that holds it
  QRect place;
};

void expect_control(QWidget* form, const ControlCase& c) {
  SCOPED_TRACE(c.name);
  const auto found = form->findChildren<QWidget*>(c.name);
  ASSERT_EQ(found.size(), 1);
  QWidget* w = found.front();
  EXPECT_EQ(w->parentWidget()->objectName(), c.parent);
  EXPECT_EQ(w->geometry(), c.place);
  const QString text = QString::fromUtf8(c.text ? c.text : "");
  switch (c.look) {
    case Look::Frame: {
      auto* frame = qobject_cast<QGroupBox*>(w);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->title(), text);
      break;
    }
    case Look::Button: {
      auto* button = qobject_cast<QPushButton*>(w);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->text(), text);
      break;
    }
    case Look::Label: {
      auto* label = qobject_cast<QLabel*>(w);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), text);
      break;
    }
    case Look::Picture: {
      auto* picture = qobject_cast<QLabel*>(w);
      ASSERT_NE(picture, nullptr);
      EXPECT_FALSE(picture->pixmap().isNull());
      EXPECT_EQ(picture->frameShape(), QFrame::NoFrame);  // without border
      break;
    }
    case Look::Notice: {
      auto* notice = qobject_cast<QTextEdit*>(w);
      ASSERT_NE(notice, nullptr);
      EXPECT_TRUE(notice->isReadOnly());
      EXPECT_EQ(notice->frameShape(), QFrame::NoFrame);
      EXPECT_EQ(notice->palette().color(QPalette::Base), menu_colour());
      EXPECT_TRUE(notice->toPlainText().contains("Zelmar"));
      EXPECT_TRUE(notice->toPlainText().contains(ZELMAR_VERSION));
      break;
    }
    case Look::Field:
    case Look::Caption:
    case Look::CentredCaption: {
      auto* edit = qobject_cast<QLineEdit*>(w);
      ASSERT_NE(edit, nullptr);
      if (c.text) {
        EXPECT_EQ(edit->text(), text);
      }
      const bool caption = c.look != Look::Field;
      EXPECT_EQ(edit->isReadOnly(), caption);
      EXPECT_EQ(edit->hasFrame(), !caption);
      if (caption) {
        EXPECT_EQ(edit->palette().color(QPalette::Base), menu_colour());
      }
      EXPECT_EQ(bool(edit->alignment() & Qt::AlignHCenter), c.look == Look::CentredCaption);
      break;
    }
  }
}

TEST_F(ShellTest, FrameDialogHasEveryControlWithItsDefault) {
  without_workbook();
  const ControlCase controls[] = {
      {"Frame1", Look::Frame, "生成图框", "Form3", px(120, 120, 5415, 4695)},
      {"Frame2", Look::Frame, "矿区名称及钻孔编号", "Frame1", px(120, 240, 5055, 855)},
      {"Text1", Look::Field, "**矿区**矿段ZK****钻孔综合柱状图", "Frame2", px(120, 360, 4815, 270)},
      {"Frame4", Look::Frame, "施工日期及点位坐标", "Frame1", px(120, 1200, 5055, 975)},
      {"Text11", Look::Caption, "开孔时间：", "Frame4", px(120, 240, 855, 270)},
      {"Text9", Look::Field, "2012年3月23日", "Frame4", px(960, 240, 1455, 270)},
      {"Text12", Look::Caption, "终孔日期：", "Frame4", px(2520, 240, 975, 270)},
      {"Text10", Look::Field, "2012年4月5日", "Frame4", px(3480, 240, 1455, 270)},
      {"Text13", Look::CentredCaption, "X：", "Frame4", px(120, 600, 420, 270)},
      {"Text14", Look::Field, "0", "Frame4", px(480, 600, 1215, 270)},
      {"Text15", Look::CentredCaption, "Y：", "Frame4", px(1680, 600, 360, 270)},
      {"Text16", Look::Field, "0", "Frame4", px(2040, 600, 1215, 270)},
      {"Text17", Look::CentredCaption, "H：", "Frame4", px(3240, 600, 360, 270)},
      {"Text18", Look::Field, "0", "Frame4", px(3720, 600, 1215, 270)},
      {"Frame3", Look::Frame, "钻孔情况", "Frame1", px(120, 2280, 5055, 1155)},
      {"Text8", Look::Caption, "终孔孔深：", "Frame3", px(120, 360, 975, 270)},
      {"Text3", Look::Field, "500", "Frame3", px(1080, 345, 975, 270)},
      {"Text6", Look::Caption, "方位角", "Frame3", px(2160, 360, 615, 270)},
      {"Text7", Look::Field, "0", "Frame3", px(2760, 360, 735, 270)},
      {"Text20", Look::Caption, "倾角", "Frame3", px(3600, 360, 495, 270)},
      {"Text21", Look::Field, "90", "Frame3", px(4080, 360, 855, 270)},
      {"Text22", Look::Caption, "比例尺：", "Frame3", px(120, 705, 975, 270)},
      {"Frame5", Look::Frame, "分析项目（第23–27栏）", "Frame1", px(120, 3480, 5055, 615)},
      {"Text23", Look::Field, "Mo", "Frame5", px(120, 240, 900, 270)},
      {"Text24", Look::Field, "Wo3", "Frame5", px(1110, 240, 900, 270)},
      {"Text25", Look::Field, "", "Frame5", px(2100, 240, 900, 270)},
      {"Text26", Look::Field, "", "Frame5", px(3090, 240, 900, 270)},
      {"Text27", Look::Field, "", "Frame5", px(4080, 240, 855, 270)},
      {"Command1", Look::Button, "生成图框", "Frame1", px(1800, 4200, 1695, 375)},
  };
  QWidget* form = open("shengchengtukuang", "Form3");
  ASSERT_NE(form, nullptr);
  for (const auto& c : controls) expect_control(form, c);
  EXPECT_EQ(form->findChildren<QLineEdit*>().size(), 23);
  // the depth scale to choose, 1:200 at first
  auto* scale = form->findChild<QComboBox*>("Combo1");
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->parentWidget()->objectName(), "Frame3");
  EXPECT_EQ(scale->geometry(), px(1080, 675, 975, 330));
  EXPECT_EQ(scale->count(), 3);
  EXPECT_EQ(scale->currentText(), "1:200");
}

TEST_F(ShellTest, AboutBoxHasEveryControl) {
  const ControlCase controls[] = {
      {"Picture1", Look::Picture, nullptr, "Form5", px(240, 240, 615, 615)},
      {"Text1", Look::Notice, nullptr, "Form5", px(1080, 120, 2775, 855)},
      {"Command1", Look::Button, "zid", "Form5", px(2760, 1080, 1095, 375)},
      {"Label2", Look::Label, "版本：" ZELMAR_VERSION, "Form5", px(120, 1200, 2295, 255)},
      {"Label1", Look::Label, "技术交流：", "Form5", px(120, 1680, 975, 255)},
      {"Text2", Look::Field, nullptr, "Form5", px(1200, 1680, 2655, 270)},
  };
  QWidget* form = open("guanyuruanjian", "Form5");
  ASSERT_NE(form, nullptr);
  for (const auto& c : controls) expect_control(form, c);
  EXPECT_FALSE(box(form, 2)->text().isEmpty());  // the contact line
}

// ---- the grids of the two table dialogs

/// The text box of a frame at a place, whatever its number.
QWidget* cell_at(QWidget* frame, QRect place) {
  for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->geometry() == place) return w;
  return nullptr;
}

QString text_in(QWidget* w) {
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* area = qobject_cast<QTextEdit*>(w)) return area->toPlainText();
  return "<not a text box>";
}

void expect_text_boxes_numbered(QWidget* form, int count) {
  std::set<QString> names, expected;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)) names.insert(w->objectName());
  for (int n = 1; n <= count; ++n) expected.insert(QStringLiteral("Text%1").arg(n));
  EXPECT_EQ(names, expected);
}

TEST_F(ShellTest, ResponsibilityDialogHoldsTheSignOffGrid) {
  without_workbook();
  const char* cells[22] = {
      "*****有限公司", "**矿区**矿段ZK****钻孔综合柱状图",
      "拟    编", "***", "资料来源", "实测",
      "审    核", "***", "比 例 尺", "1：200",
      "项目负责", "***", "日    期", "2012.5.13",
      "总工程师", "***", "图    号", "1",
      "总 经 理", "***", "顺 序 号", "1",
  };
  QWidget* form = open("shengchengzerenbiao", "Form1");
  ASSERT_NE(form, nullptr);
  auto* frame = form->findChild<QGroupBox*>("Frame1");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title(), "标准责任表");
  EXPECT_TRUE(is_song(frame->font(), 14.25));
  for (int n = 1; n <= 22; ++n) {
    SCOPED_TRACE(n);
    QLineEdit* cell = box(form, n);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->parentWidget(), frame);
    EXPECT_EQ(cell->text(), cells[n - 1]);
    EXPECT_FALSE(cell->isReadOnly());
    EXPECT_TRUE(cell->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(is_song(cell->font(), n == 1 ? 14.25 : 12));
    const QRect place = n <= 2 ? px(240, n == 1 ? 360 : 720, 4815, 375)
                               : px(240 + 1200 * ((n - 3) % 4), 1080 + 360 * ((n - 3) / 4), 1215, 375);
    EXPECT_EQ(cell->geometry(), place);
  }
  QLineEdit* depth_label = box(form, 24);
  EXPECT_EQ(depth_label->text(), "终孔孔深：");
  EXPECT_FALSE(depth_label->hasFrame());
  EXPECT_EQ(depth_label->palette().color(QPalette::Base),
            QApplication::palette("QScrollBar").color(QPalette::Midlight));
  EXPECT_EQ(box(form, 23)->text(), "500");
  EXPECT_FALSE(box(form, 23)->isReadOnly());
  auto* button = form->findChild<QPushButton*>("Command3");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "生成责任表");
  expect_text_boxes_numbered(form, 24);
}

struct GridRow {
  const char* label;
  std::vector<const char*> values;
};

/// One frame of the depth-check dialog: its caption, its narrow title cell and its rows.
void expect_grid(QWidget* form, const char* frame_name, const char* caption, const char* title, bool title_editable,
                 const std::vector<GridRow>& rows) {
  SCOPED_TRACE(frame_name);
  const int value_left[] = {2640, 3480, 4320, 5160, 6000, 6840, 7680, 8520, 9360, 10320};
  auto* frame = form->findChild<QGroupBox*>(frame_name);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title(), caption);
  QWidget* title_cell = nullptr;
  for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->geometry().topLeft().x() == 24 && w->width() == 41) title_cell = w;  // 360, 615 wide
  ASSERT_NE(title_cell, nullptr);
  EXPECT_EQ(text_in(title_cell), title);
  EXPECT_EQ(static_cast<QTextEdit*>(title_cell)->isReadOnly(), !title_editable);
  const int top = title_cell->y() * 15;
  EXPECT_EQ(title_cell->height(), (360 * (int(rows.size()) - 1) + 375) / 15);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(rows[r].label);
    const int y = top + 360 * int(r);
    QWidget* label = cell_at(frame, px(960, y, 1695, 375));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(text_in(label), rows[r].label);
    EXPECT_TRUE(is_song(label->font(), 12));
    if (rows[r].values.size() == 1) {  // one cell across the ten columns
      QWidget* wide = cell_at(frame, px(2640, y, 10320 + 855 - 2640, 375));
      ASSERT_NE(wide, nullptr);
      EXPECT_EQ(text_in(wide), rows[r].values[0]);
      EXPECT_TRUE(is_song(wide->font(), 10.5));
      continue;
    }
    for (int c = 0; c < 10; ++c) {
      SCOPED_TRACE(c + 1);
      auto* value = qobject_cast<QLineEdit*>(cell_at(frame, px(value_left[c], y, c == 8 ? 975 : 855, 375)));
      ASSERT_NE(value, nullptr);
      const char* text = c < int(rows[r].values.size()) ? rows[r].values[c] : "";
      EXPECT_EQ(value->text(), text);
      EXPECT_FALSE(value->isReadOnly());
      EXPECT_EQ(bool(value->alignment() & Qt::AlignHCenter), *text != 0);
    }
  }
}

TEST_F(ShellTest, DepthCheckDialogHoldsBothGridsWithTheirSampleValues) {
  without_workbook();
  QWidget* form = open("kongshengbiao", "Form4");
  ASSERT_NE(form, nullptr);
  expect_grid(form, "Frame1", "孔深检查表", "孔\n深\n检\n查", false,
              {{"检 查 次 序", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
               {"记录孔深（m）", {"50.03", "100.02", "150.03", "200.01", "250.05", "300.02", "350.03"}},
               {"验证孔深（m）", {"49.99", "100.01", "150.03", "200.01", "250.01", "300.01", "349.98"}},
               {"误  差  （m）", {"0.01", "-0.01", "0", "-0.01", "-0.01", "-0.01", "0.02"}}});
  expect_grid(form, "Frame2", "弯曲度测量表", "弯\n曲\n度\n测\n量", true,
              {{"测 量 次 序", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
               {"孔 深 （米）", {"50.03", "100.02", "150.03", "200.02", "250.05", "300.02", "350.03"}},
               {"倾 角 （度）", {"120.1", "120.2", "120.3", "120.5", "121.2", "122.3", "121.5"}},
               {"方位角（度）", {"11.5", "11.5", "11", "12.5", "12", "12.5", "11"}},
               {"测 量 方 法", {"孔斜测量所用仪器为：XJL-42小口径罗盘仪"}}});
  EXPECT_EQ(box(form, 93)->text(), "500");
  auto* button = form->findChild<QPushButton*>("Command1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "生成孔深和弯曲度表");
  EXPECT_LT(button->x(), box(form, 93)->x());  // the depth box stands to its right
  expect_text_boxes_numbered(form, 93);
}

TEST_F(ShellTest, DepthCheckDialogShowsTheWorkbooksSurveyValuesAndWritesThemAsEdited) {
  services().workbook = data_file("survey-hole.xls");
  QWidget* form = open("kongshengbiao", "Form4");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->findChild<QLabel*>("Label1")->text().startsWith("表中数值取自钻孔工作簿"));
  // row 记录孔深 of Frame1 (Text14 onward), row 误差 (Text36 onward), 测量方法 (Text92)
  EXPECT_EQ(box(form, 14)->text(), "50.03");
  EXPECT_EQ(box(form, 36)->text(), "0.04");
  EXPECT_EQ(box(form, 23)->text(), "");  // the eighth check: the workbook has seven
  EXPECT_EQ(box(form, 92)->text(), "XJL-42小口径罗盘仪");
  box(form, 14)->setText("50.05");
  form->findChild<QPushButton*>("Command1")->click();
  const auto files = folder_files();
  ASSERT_EQ(files.count("孔深孔斜数据.wat"), 1u);
  EXPECT_NE(files.at("孔深孔斜数据.wat").find("\"50.05\""), std::string::npos);
  EXPECT_EQ(files.at("孔深孔斜数据.wat").find("\"50.03\""), std::string::npos);
}

TEST_F(ShellTest, DepthCheckDialogSaysThatItsSampleValuesAreNotWritten) {
  QWidget* form = open("kongshengbiao", "Form4");
  ASSERT_NE(form, nullptr);
  auto* notice = form->findChild<QLabel*>("Label1");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->text().startsWith("表中为示例数值，不写入图件；在钻孔工作簿中加工作表“孔深检查”")) << notice->text().toStdString();
  form->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(folder_files().count("孔深孔斜数据.wat"), 0u);
  EXPECT_EQ(folder_files().count("孔深孔斜.wat"), 1u);
}

}  // namespace
}  // namespace zelmar::gui::testing
