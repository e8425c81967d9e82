// Every control of the dialogs and the About box, against the tables that define them.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "core/input_fields.h"
#include "gui/shell/about_box.h"
#include "gui/shell/command_dialog.h"
#include "gui/shell/form_layout.h"
#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

QColor menu_colour() { return QApplication::palette("QMenu").color(QPalette::Window); }
QColor scroll_bar_colour() { return QApplication::palette("QScrollBar").color(QPalette::Midlight); }

bool is_song(const QFont& font, double pt) {
  return font.pointSizeF() == pt && (font.families().contains("宋体") || font.families().contains("SimSun"));
}

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// A text box's look as its row's style gives it.
template <typename Box>
void expect_style(Box* box, const ControlRow& row) {
  EXPECT_EQ(box->isReadOnly(), bool(row.style & kReadOnly));
  if (row.style & kMenuColour) {
    EXPECT_EQ(box->palette().color(QPalette::Base), menu_colour());
  }
  if (row.style & kScrollBarColour) {
    EXPECT_EQ(box->palette().color(QPalette::Base), scroll_bar_colour());
  }
}

/// The window as its table gives it: its name, caption and fixed client area, and every control
/// of its rows once, of its kind, in its frame and inside it, at its place, with its text and look.
void expect_form(QWidget* form, const FormSpec& shape) {
  SCOPED_TRACE(std::string(shape.name));
  EXPECT_EQ(form->objectName(), text_of(shape.name));
  EXPECT_EQ(form->windowTitle(), text_of(shape.caption));
  const QSize client = to_pixels(Twips{0, 0, shape.width, shape.height}).size();
  EXPECT_EQ(form->size(), client);
  EXPECT_EQ(form->minimumSize(), client);
  EXPECT_EQ(form->maximumSize(), client);
  for (const ControlRow& row : shape.controls) {
    const QString name = control_name(row.kind, row.number);
    SCOPED_TRACE(name.toStdString());
    const auto found = form->findChildren<QWidget*>(name);
    ASSERT_EQ(found.size(), 1);
    QWidget* w = found.front();
    EXPECT_EQ(w->parentWidget()->objectName(), row.frame ? control_name(Kind::Frame, row.frame) : text_of(shape.name));
    EXPECT_EQ(w->geometry(), to_pixels(row.place));
    EXPECT_TRUE(QRect(QPoint(), w->parentWidget()->size()).contains(w->geometry())) << "cut off by its frame";
    if (row.song_pt) {
      EXPECT_TRUE(is_song(w->font(), row.song_pt));
    }
    const QString text = text_of(row.text);
    switch (row.kind) {
      case Kind::Frame: {
        auto* frame = qobject_cast<QGroupBox*>(w);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), text);
        break;
      }
      case Kind::Button: {
        auto* button = qobject_cast<QPushButton*>(w);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), text);
        break;
      }
      case Kind::Label: {
        auto* label = qobject_cast<QLabel*>(w);
        ASSERT_NE(label, nullptr);
        if (!text.isEmpty()) {
          EXPECT_EQ(label->text(), text);
        }
        break;
      }
      case Kind::Picture: {
        auto* picture = qobject_cast<QLabel*>(w);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->pixmap().isNull());
        EXPECT_EQ(picture->frameShape(), QFrame::NoFrame);  // without border
        break;
      }
      case Kind::ComboBox:
        EXPECT_NE(qobject_cast<QComboBox*>(w), nullptr);
        break;
      case Kind::TextBox: {
        auto* edit = qobject_cast<QLineEdit*>(w);
        ASSERT_NE(edit, nullptr);
        if (row.style & kPlaceholder) {  // an example in grey: never a value of its own
          EXPECT_EQ(edit->placeholderText(), text);
          EXPECT_EQ(edit->text(), "");
        } else if (!text.isEmpty()) {
          EXPECT_EQ(edit->text(), text);
        }
        expect_style(edit, row);
        EXPECT_EQ(edit->hasFrame(), !(row.style & kBorderless));
        EXPECT_EQ(bool(edit->alignment() & Qt::AlignHCenter), bool(row.style & kCentred));
        break;
      }
      case Kind::TextArea: {
        auto* area = qobject_cast<QTextEdit*>(w);
        ASSERT_NE(area, nullptr);
        if (!text.isEmpty()) {
          EXPECT_EQ(area->toPlainText(), text);
        }
        expect_style(area, row);
        EXPECT_EQ(area->frameShape() == QFrame::NoFrame, bool(row.style & kBorderless));
        break;
      }
    }
  }
}

// ---- the windows, each against its table

struct WindowCase {
  const char* item;
  const FormSpec& (*form)();
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.item; }

const FormSpec& frame_form() { return frame_dialog().form; }
const FormSpec& responsibility_form() { return responsibility_dialog().form; }
const FormSpec& depth_check_form() { return depth_check_dialog().form; }

class DialogWindow : public ShellTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DialogWindow, HasEveryControlOfItsTableAndAFixedBorderAndIsCentred) {
  const WindowCase& c = GetParam();
  without_workbook();
  const FormSpec& shape = c.form();
  QWidget* w = open(c.item, std::string(shape.name).c_str());
  ASSERT_NE(w, nullptr);
  expect_form(w, shape);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(w->parentWidget(), nullptr);  // no owner: the main window may close first
  expect_centred(w);
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogWindow,
                         ::testing::Values(WindowCase{"shengchengtukuang", &frame_form},
                                           WindowCase{"shengchengzerenbiao", &responsibility_form},
                                           WindowCase{"kongshengbiao", &depth_check_form},
                                           WindowCase{"guanyuruanjian", &about_form}),
                         [](const auto& info) { return std::string(info.param.item); });

// ---- the fields of the dialogs: each box starts with the default of its field

struct DialogCase {
  const char* item;
  const DialogLayout& (*layout)();
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.item; }

class DialogFields : public ShellTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogFields, EveryBoxStartsWithTheDefaultOfItsField) {
  without_workbook();
  const DialogLayout& layout = GetParam().layout();
  QWidget* form = open(GetParam().item, std::string(layout.form.name).c_str());
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(dialog_fields(layout.fields).empty());
  for (const InputField* f : dialog_fields(layout.fields)) {
    SCOPED_TRACE(f->box);
    QLineEdit* b = box(form, f->box);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text().toStdString(), field_default(*f));
    EXPECT_FALSE(b->isReadOnly());
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogFields,
                         ::testing::Values(DialogCase{"shengchengtukuang", &frame_dialog},
                                           DialogCase{"shengchengzerenbiao", &responsibility_dialog},
                                           DialogCase{"kongshengbiao", &depth_check_dialog}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(ShellTest, FrameDialogChoosesTheDepthScaleFrom1To200) {
  without_workbook();
  QWidget* form = open("shengchengtukuang", "Form3");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChildren<QLineEdit*>().size(), 23);
  auto* scale = form->findChild<QComboBox*>("Combo1");
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->count(), 3);
  EXPECT_EQ(scale->currentText(), "1:200");
}

TEST_F(ShellTest, AboutBoxNamesTheToolAndItsVersion) {
  QWidget* form = open("guanyuruanjian", "Form5");
  ASSERT_NE(form, nullptr);
  auto* notice = form->findChild<QTextEdit*>("Text1");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->toPlainText().contains("Zelmar"));
  EXPECT_TRUE(notice->toPlainText().contains(ZELMAR_VERSION));
  EXPECT_EQ(form->findChild<QLabel*>("Label2")->text(), "版本：" ZELMAR_VERSION);
  EXPECT_FALSE(box(form, 2)->text().isEmpty());  // the contact line
}

// ---- the grids of the two table dialogs

void expect_text_boxes_numbered(QWidget* form, int count) {
  std::set<QString> names, expected;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)) names.insert(w->objectName());
  for (int n = 1; n <= count; ++n) expected.insert(QStringLiteral("Text%1").arg(n));
  EXPECT_EQ(names, expected);
}

TEST_F(ShellTest, ResponsibilityDialogHoldsTheSignOffGridInItsFrame) {
  without_workbook();
  QWidget* form = open("shengchengzerenbiao", "Form1");
  ASSERT_NE(form, nullptr);
  auto* frame = form->findChild<QGroupBox*>("Frame1");
  ASSERT_NE(frame, nullptr);
  for (int n = 1; n <= 22; ++n) {
    SCOPED_TRACE(n);
    QLineEdit* cell = box(form, n);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->parentWidget(), frame);
  }
  // the five rows of four cells below the two lines, left to right and top to bottom
  for (int n = 4; n <= 22; ++n) {
    SCOPED_TRACE(n);
    const QRect before = box(form, n - 1)->geometry(), cell = box(form, n)->geometry();
    if ((n - 3) % 4 == 0) {
      EXPECT_GT(cell.top(), before.top());
    } else {
      EXPECT_EQ(cell.top(), before.top());
      EXPECT_GE(cell.left(), before.right());
    }
  }
  EXPECT_EQ(box(form, 10)->text(), "1：200");  // the scale cell, at the dialog's scale
  expect_text_boxes_numbered(form, 24);
}

TEST_F(ShellTest, DepthCheckDialogsGridsLineUpUnderTheirTitleCells) {
  without_workbook();
  QWidget* form = open("kongshengbiao", "Form4");
  ASSERT_NE(form, nullptr);
  for (const char* name : {"Frame1", "Frame2"}) {
    SCOPED_TRACE(name);
    auto* frame = form->findChild<QGroupBox*>(name);
    ASSERT_NE(frame, nullptr);
    // the narrow title cell, one character a line, down the left of every row
    const auto areas = frame->findChildren<QTextEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(areas.size(), 1);
    const QRect title = areas.front()->geometry();
    const QStringList lines = areas.front()->toPlainText().split(u'\n');
    EXPECT_GT(lines.size(), 1);
    for (const QString& line : lines) EXPECT_EQ(line.size(), 1) << line.toStdString();
    std::map<int, std::vector<QRect>> rows;  // by top
    for (QLineEdit* e : frame->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) rows[e->y()].push_back(e->geometry());
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(title.top(), rows.begin()->first);
    EXPECT_EQ(title.bottom(), rows.rbegin()->second.front().bottom());
    int right = -1;  // of the ten value columns
    for (auto& [top, cells] : rows) {
      SCOPED_TRACE(top);
      std::sort(cells.begin(), cells.end(), [](QRect a, QRect b) { return a.left() < b.left(); });
      ASSERT_TRUE(cells.size() == 11 || cells.size() == 2) << cells.size();  // a label and ten values, or one
      EXPECT_GT(cells.front().left(), title.left());
      EXPECT_LE(cells.front().left(), title.right() + 1);  // the labels touch the title cell
      for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].top(), top);
        EXPECT_EQ(cells[i].height(), cells.front().height());
        EXPECT_GT(cells[i].left(), cells[i - 1].left());
        EXPECT_LE(cells[i].left(), cells[i - 1].right() + 1);  // the cells touch
      }
      if (right < 0) right = cells.back().right();
      EXPECT_EQ(cells.back().right(), right);  // the one wide cell spans the ten columns
    }
  }
  auto* button = form->findChild<QPushButton*>("Command1");
  ASSERT_NE(button, nullptr);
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
  EXPECT_TRUE(notice->text().startsWith("灰色数值为示例，不写入图件；在表中填写的数值写入孔深孔斜数据.wat。也可在钻孔工作簿中加工作表“孔深检查”")) << notice->text().toStdString();
  form->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(folder_files().count("孔深孔斜数据.wat"), 0u);
  EXPECT_EQ(folder_files().count("孔深孔斜.wat"), 1u);
}

}  // namespace
}  // namespace zelmar::gui::testing
