#pragma once

#include <QString>
#include <QUrl>

#include <filesystem>

class QWidget;

namespace zelmar::gui {

class Choosers;
class Desktop;
class MessageSink;

/// What the windows use of the world outside them. The application passes the real ones;
/// tests pass recorders and their own workbook.
struct ShellServices {
  MessageSink* messages = nullptr;
  Desktop* desktop = nullptr;
  std::filesystem::path workbook;  // the drilling workbook of the four workbook commands
  std::filesystem::path marker;    // the blocking marker file
  /// The output folder of the first workbook until one is chosen; empty: a folder named
  /// after the workbook beside it.
  std::filesystem::path output_folder;
  QString program_folder;          // where readme.txt and guide.html lie beside the program
  Choosers* choosers = nullptr;    // the file dialogs; null: the system's

  /// The fixed places: default_workbook_path(), default_marker_path() and the folder of the
  /// running program.
  static ShellServices standard(MessageSink& messages, Desktop& desktop);
};

/// Hands a file or web address to the desktop; when no viewer takes it, says so over `window`.
bool open_address(const ShellServices& services, QWidget* window, const QUrl& url);

}  // namespace zelmar::gui
