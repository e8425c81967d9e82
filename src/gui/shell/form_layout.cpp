#include "gui/shell/form_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "gui/shell/app_icon.h"
#include "gui/shell/frame_style.h"

namespace zelmar::gui {
namespace {

/// The background of a text box: the menu or scroll-bar colour of the system, or its own.
void set_backdrop(QWidget* box, unsigned style) {
  QColor colour;
  if (style & kMenuColour) colour = QApplication::palette("QMenu").color(QPalette::Window);
  if (style & kScrollBarColour) colour = QApplication::palette("QScrollBar").color(QPalette::Midlight);
  if (!colour.isValid()) return;
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour);
  box->setPalette(palette);
}

QWidget* make_text_box(const ControlRow& row, QWidget* parent) {
  auto* box = new QLineEdit(qstring(row.text), parent);
  box->setFrame(!(row.style & kBorderless));
  box->setReadOnly(row.style & kReadOnly);
  if (row.style & kReadOnly) box->setFocusPolicy(Qt::NoFocus);  // a caption: Tab passes it by
  if (row.style & kCentred) box->setAlignment(Qt::AlignCenter);
  box->setCursorPosition(0);
  return box;
}

QWidget* make_text_area(const ControlRow& row, QWidget* parent) {
  auto* area = new QTextEdit(parent);
  area->setAcceptRichText(false);
  area->setReadOnly(row.style & kReadOnly);
  if (row.style & kReadOnly) area->setFocusPolicy(Qt::NoFocus);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (row.style & kBorderless) area->setFrameShape(QFrame::NoFrame);
  area->document()->setDocumentMargin(2);
  if (row.style & kCentred) area->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  area->setPlainText(qstring(row.text));
  return area;
}

QWidget* make_control(const ControlRow& row, QWidget* parent) {
  const QRect place = to_pixels(row.place);
  switch (row.kind) {
    case Kind::Frame: {
      auto* frame = new QGroupBox(qstring(row.text), parent);
      frame->setStyle(FrameStyle::instance());
      return frame;
    }
    case Kind::TextBox: return make_text_box(row, parent);
    case Kind::TextArea: return make_text_area(row, parent);
    case Kind::Button: {
      auto* button = new QPushButton(qstring(row.text), parent);
      button->setAutoDefault(false);
      return button;
    }
    case Kind::Label: return new QLabel(qstring(row.text), parent);
    case Kind::ComboBox: return new QComboBox(parent);
    case Kind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setPixmap(app_pixmap(place.size()));
      return picture;
    }
  }
  return nullptr;
}

}  // namespace

QString control_name(Kind kind, int number) {
  static constexpr const char* kPrefix[] = {"Frame", "Text", "Text", "Command", "Label", "Picture", "Combo"};
  return QString::fromLatin1(kPrefix[static_cast<int>(kind)]) + QString::number(number);
}

QFont song_font(double point_size) {
  QFont font;
  font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("Noto Sans CJK SC")});
  font.setPointSizeF(point_size);
  return font;
}

void build_form(QWidget* form, const FormSpec& form_spec) {
  form->setObjectName(qstring(form_spec.name));
  form->setWindowTitle(qstring(form_spec.caption));
  form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  form->setFont(song_font(9));
  form->setFixedSize(to_pixels(form_spec.width), to_pixels(form_spec.height));
  for (const ControlRow& row : form_spec.controls) {
    QWidget* parent = form;
    if (row.frame != 0) parent = form->findChild<QGroupBox*>(control_name(Kind::Frame, row.frame));
    Q_ASSERT(parent);
    QWidget* control = make_control(row, parent);
    control->setObjectName(control_name(row.kind, row.number));
    control->setGeometry(to_pixels(row.place));
    if (row.song_pt > 0) control->setFont(song_font(row.song_pt));
    set_backdrop(control, row.style);
  }
  centre_on_screen(form);
}

QString text_of(const QWidget* form, int number) {
  const QString name = control_name(Kind::TextBox, number);
  if (auto* box = form->findChild<QLineEdit*>(name)) return box->text();
  if (auto* area = form->findChild<QTextEdit*>(name)) return area->toPlainText();
  Q_ASSERT_X(false, "text_of", qPrintable(name));
  return {};
}

void set_text(QWidget* form, int number, const QString& text) {
  const QString name = control_name(Kind::TextBox, number);
  if (auto* box = form->findChild<QLineEdit*>(name)) {
    box->setText(text);
    box->setCursorPosition(0);
  } else if (auto* area = form->findChild<QTextEdit*>(name)) {
    area->setPlainText(text);
  } else {
    Q_ASSERT_X(false, "set_text", qPrintable(name));
  }
}

void centre_on_screen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame(QPoint(), window->size());
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace zelmar::gui
