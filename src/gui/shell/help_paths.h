#pragma once

#include <QChar>
#include <QString>
#include <QUrl>

namespace zelmar::gui {

/// The readme beside the program. The folder comes as the system gives it: without a trailing
/// separator, except a drive root ("D:\"), which keeps its own; one separator is added only
/// when the folder does not already end with one. Blanks stay as they are.
/// readme_path("C:\\Tools", '\\') == "C:\\Tools\\readme.txt", readme_path("D:\\", '\\') == "D:\\readme.txt".
QString readme_path(const QString& program_folder, QChar separator = u'/');

/// The setting that holds the web page address of the About box's button.
inline constexpr char kWebPageKey[] = "about/webPage";

/// The address used while the setting is unset: the user guide beside the program, joined to
/// the folder as the readme is.
QUrl default_web_page(const QString& program_folder);

/// Only http, https and file addresses are handed to the desktop.
bool may_open(const QUrl& url);

}  // namespace zelmar::gui
