#pragma once

#include <QObject>
#include <QStringList>

#include <filesystem>
#include <functional>

#include "core/chart/depth_scale.h"
#include "core/base/error.h"

namespace zelmar {
struct Run;
}  // namespace zelmar

class QWidget;

namespace zelmar::gui {

class HoleCache;
class MessageSink;

/// Carries out runs of the core into the output folder and tells the user how it went: their
/// completion texts, the marker's notice, the files removed, or the error, all through the
/// message sink. Before a run changes what the folder holds beyond its own files (another hole,
/// another scale, blocks already in an appended file) it asks. A run goes on in the background
/// while the windows answer (run_in_background), reading its hole through the hole cache; what
/// it asks of the user and of the dialogs is asked on the UI thread.
class CommandRunner : public QObject {
  Q_OBJECT
 public:
  explicit CommandRunner(MessageSink& messages, QObject* parent = nullptr);

  /// Fills in where the files go and how appended files are treated, carries the run out and
  /// shows what came of it; one message for all its commands with `one_message` (全部生成).
  /// False when it failed or was cancelled; then no file has changed and, after a failure,
  /// last_error() says why. While a run is in progress another is not started: false, and the
  /// status line says so.
  bool run(Run run, QWidget* window, bool one_message = false);
  /// Where runs read their hole; null: each run reads its own.
  void set_hole_cache(HoleCache* holes) { holes_ = holes; }
  /// Shows a line in the status line; null: none.
  void set_status(std::function<void(const QString&)> status) { status_ = std::move(status); }

  /// The depth scale of every command, as the frame dialog last chose it (1:200 at first); a
  /// change says so by scaleChanged.
  const DepthScale& scale() const { return scale_; }
  void set_scale(const DepthScale& scale);
  /// Where the files go; the current folder while none is set.
  void set_output_folder(const std::filesystem::path& folder) { folder_ = folder; }
  /// Whether the appending commands replace their files instead.
  void set_replace_appended(bool replace) { replace_appended_ = replace; }
  /// Whether a run asks before adding a block to a file that holds one already.
  void set_ask_before_appending(bool ask) { ask_before_appending_ = ask; }
  /// What 另选文件夹 does (true when another folder was chosen), and what regenerates the whole
  /// folder at the current scale (全部生成).
  void set_folder_chooser(std::function<bool(QWidget*)> choose) { choose_folder_ = std::move(choose); }
  void set_regenerate_all(std::function<bool(QWidget*)> regenerate) { regenerate_all_ = std::move(regenerate); }

  const QString& last_error() const { return last_error_; }
  const ErrorPlace& last_error_place() const { return last_place_; }

 signals:
  /// A run has written (or removed) these files (UTF-8 names) in `folder`.
  void filesWritten(const QString& folder, const QStringList& names);
  /// The user ticked 不再询问: appended files are from now on replaced (true) or added to.
  void appendingChoiceRemembered(bool replace);
  /// The depth scale is another one now (scale()).
  void scaleChanged();

 private:
  MessageSink& messages_;
  DepthScale scale_ = default_depth_scale();
  std::filesystem::path folder_;
  bool replace_appended_ = false;
  bool ask_before_appending_ = true;
  std::function<bool(QWidget*)> choose_folder_;
  std::function<bool(QWidget*)> regenerate_all_;
  std::function<void(const QString&)> status_;
  HoleCache* holes_ = nullptr;
  bool running_ = false;
  QString last_error_;
  ErrorPlace last_place_;
};

}  // namespace zelmar::gui
