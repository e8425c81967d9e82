#include "gui/shell/form_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>
#include <utility>
#include <vector>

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
  auto* box = new QLineEdit(parent);
  if (row.style & kPlaceholder)
    box->setPlaceholderText(qstring(row.text));
  else
    box->setText(qstring(row.text));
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
      // Enter presses the button that has the focus
      auto* button = new QPushButton(qstring(row.text), parent);
      button->setAutoDefault(true);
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
  tab_in_reading_order(form);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), form);
  QObject::connect(escape, &QShortcut::activated, form, &QWidget::close);
  centre_on_screen(form);
}

void tab_in_reading_order(QWidget* form) {
  constexpr int kSameRow = 9;  // pixels: half a text box
  std::vector<std::pair<QPoint, QWidget*>> controls;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (w->focusPolicy() & Qt::TabFocus) controls.emplace_back(w->mapTo(form, QPoint()), w);
  std::stable_sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); });
  // rows: each starts at a control lower than its first by more than kSameRow
  for (auto row = controls.begin(); row != controls.end();) {
    auto end = std::find_if(row, controls.end(), [&](const auto& c) { return c.first.y() - row->first.y() > kSameRow; });
    std::stable_sort(row, end, [](const auto& a, const auto& b) { return a.first.x() < b.first.x(); });
    row = end;
  }
  for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1].second, controls[i].second);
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
