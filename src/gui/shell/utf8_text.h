#pragma once

#include <QString>

#include <string_view>

namespace zelmar::gui {

/// UTF-8 text of the tables and of the core as a QString.
inline QString qstring(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace zelmar::gui
