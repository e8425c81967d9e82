#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <span>
#include <string_view>

#include "gui/shell/utf8_text.h"

class QWidget;

namespace zelmar::gui {

/// A place and size as the window definitions give them, in twips; 15 twips make one pixel at
/// 96 dots per inch.
struct Twips {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

constexpr int to_pixels(int twips) { return (twips + 7) / 15; }
constexpr QRect to_pixels(Twips t) {
  return QRect(to_pixels(t.left), to_pixels(t.top), to_pixels(t.width), to_pixels(t.height));
}

/// What a control is. The kind also gives the prefix of its name: Frame1, Text9, Command1.
enum class Kind {
  Frame,     // a frame with a caption (QGroupBox)
  TextBox,   // a single-line text box (QLineEdit)
  TextArea,  // a multi-line text box (QTextEdit)
  Button,    // a push button
  Label,
  Picture,   // the tool's icon
  ComboBox,  // a drop-down list to choose from
};

/// How a text box looks; flags that combine.
enum Style : unsigned {
  kPlain = 0,
  kCentred = 1,
  kReadOnly = 2,
  kBorderless = 4,
  kMenuColour = 8,       // background in the system's menu colour
  kScrollBarColour = 16, // background in the system's scroll-bar colour
  kPlaceholder = 32,     // the text is an example, shown in grey in the empty box
  /// A caption box: a borderless, read-only text box on the menu colour that serves as a label.
  kCaptionBox = kReadOnly | kBorderless | kMenuColour,
};

/// One control of a window.
struct ControlRow {
  Kind kind = Kind::TextBox;
  int number = 0;          // Text9 -> 9
  std::string_view text;   // caption or default text
  Twips place;             // inside its frame, or inside the window when frame is 0
  int frame = 0;           // the number of the Frame that holds it
  unsigned style = kPlain;
  double song_pt = 0;      // 宋体 at this size; 0 keeps the window's font
};

/// A window: its object name, caption, client area in twips and controls, frames first.
struct FormSpec {
  std::string_view name;
  std::string_view caption;
  int width = 0;
  int height = 0;
  std::span<const ControlRow> controls;
};

QString control_name(Kind kind, int number);

/// 宋体 at the given size (on systems without it, the Song face of Noto CJK).
QFont song_font(double point_size);

/// Gives the window its name, caption, font, a fixed single border without minimise and
/// maximise buttons, its client area and every control, Tab in reading order and Esc that
/// closes it, and centres it on the screen.
void build_form(QWidget* form, const FormSpec& form_spec);

/// Tab goes through the controls that take the focus as one reads them: row by row from the
/// top, each row from left to right (controls whose tops lie within half a text box's height
/// share a row).
void tab_in_reading_order(QWidget* form);

/// The text of the text box TextN of a window.
QString text_of(const QWidget* form, int number);
/// Puts a text into the text box TextN, shown from its start.
void set_text(QWidget* form, int number, const QString& text);

/// Moves a top-level window to the centre of its screen's free area.
void centre_on_screen(QWidget* window);

}  // namespace zelmar::gui
