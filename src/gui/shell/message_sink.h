#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zelmar::gui {

/// Where the windows' messages go: message boxes for the user, a record in tests.
class MessageSink {
 public:
  enum class Kind {
    Completion,  // what a command produced: no icon
    Notice,      // a command the marker file held back: information icon
    Failure,     // a command or an action that failed: warning icon
  };

  virtual ~MessageSink() = default;
  /// Shows one message over `window` (may be null) and returns once it has been read.
  virtual void show(QWidget* window, Kind kind, const QString& text) = 0;

  /// A question with its answers as buttons, the first the default one; with `dont_ask`, a
  /// check box "不再询问" whose state it sets. Returns the index of the answer chosen; Esc or
  /// closing the box chooses the last.
  struct Question {
    QString text;
    QStringList answers;
    bool* dont_ask = nullptr;
  };
  virtual int ask(QWidget* window, const Question& question) = 0;
};

}  // namespace zelmar::gui
