#pragma once

#include <QObject>
#include <QStringList>

namespace zelmar {
struct Command;
struct CommandInputs;
}  // namespace zelmar

class QWidget;

namespace zelmar::gui {

class MessageSink;

/// Runs one command of the core into the current folder and tells the user how it went: its
/// completion text, the marker's notice, or the error, all through the message sink.
class CommandRunner : public QObject {
  Q_OBJECT
 public:
  explicit CommandRunner(MessageSink& messages, QObject* parent = nullptr);

  /// False when the command failed; then no file has changed.
  bool run(const Command& command, const CommandInputs& inputs, QWidget* window);

 signals:
  /// A command has written these files (UTF-8 names) into `folder`.
  void filesWritten(const QString& folder, const QStringList& names);

 private:
  MessageSink& messages_;
};

}  // namespace zelmar::gui
