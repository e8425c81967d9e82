#pragma once

#include <QObject>
#include <QStringList>

#include "core/chart/depth_scale.h"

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

  /// False when the command failed; then no file has changed. The command draws at the
  /// runner's depth scale.
  bool run(const Command& command, CommandInputs inputs, QWidget* window);

  /// The depth scale of every command, as the frame dialog last chose it (1:200 at first).
  const DepthScale& scale() const { return scale_; }
  void set_scale(const DepthScale& scale) { scale_ = scale; }

 signals:
  /// A command has written these files (UTF-8 names) into `folder`.
  void filesWritten(const QString& folder, const QStringList& names);

 private:
  MessageSink& messages_;
  DepthScale scale_ = default_depth_scale();
};

}  // namespace zelmar::gui
