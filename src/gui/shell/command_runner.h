#pragma once

#include <QObject>
#include <QStringList>

#include <filesystem>
#include <span>

#include "core/chart/depth_scale.h"

namespace zelmar {
struct Command;
struct CommandInputs;
}  // namespace zelmar

class QWidget;

namespace zelmar::gui {

class MessageSink;

/// Runs commands of the core into the output folder and tells the user how it went: their
/// completion texts, the marker's notice, a line for each appended file that held blocks
/// already, or the error, all through the message sink.
class CommandRunner : public QObject {
  Q_OBJECT
 public:
  explicit CommandRunner(MessageSink& messages, QObject* parent = nullptr);

  /// False when the command failed; then no file has changed and last_error() says why. The
  /// command draws at the runner's depth scale.
  bool run(const Command& command, CommandInputs inputs, QWidget* window);
  /// Several commands rendered together and committed at once, as `all`; one message for all.
  bool run_all(std::span<const Command* const> list, CommandInputs inputs, QWidget* window);

  /// The depth scale of every command, as the frame dialog last chose it (1:200 at first).
  const DepthScale& scale() const { return scale_; }
  void set_scale(const DepthScale& scale) { scale_ = scale; }
  /// Where the files go; the current folder while none is set.
  void set_output_folder(const std::filesystem::path& folder) { folder_ = folder; }
  /// Whether the appending commands replace their files instead.
  void set_replace_appended(bool replace) { replace_appended_ = replace; }
  const QString& last_error() const { return last_error_; }

 signals:
  /// A command has written these files (UTF-8 names) into `folder`.
  void filesWritten(const QString& folder, const QStringList& names);

 private:
  bool run_list(std::span<const Command* const> list, CommandInputs inputs, QWidget* window, bool one_message);

  MessageSink& messages_;
  DepthScale scale_ = default_depth_scale();
  std::filesystem::path folder_;
  bool replace_appended_ = false;
  QString last_error_;
};

}  // namespace zelmar::gui
