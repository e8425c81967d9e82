#pragma once

#include <QDir>
#include <QString>

#include <filesystem>

#include "core/base/path_text.h"
#include "core/exchange/output_interface.h"

namespace zelmar::gui {

/// A path that Qt gives (a file dialog, a dropped file, a text box) as a path of the program:
/// Qt writes "/" on every system, Windows "\", and the program joins names with the system's
/// separator, so the path is taken in the system's separators and reads the same in every
/// message ("C:\out\sub\c.png", never "C:/out/sub\c.png").
inline std::filesystem::path native_path(const QString& path) {
  return utf8_path(QDir::toNativeSeparators(path).toStdString());
}

}  // namespace zelmar::gui
