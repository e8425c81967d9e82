#pragma once

#include <QString>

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
};

}  // namespace zelmar::gui
