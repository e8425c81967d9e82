#include "render/chart_font.h"

#include <QFontDatabase>

namespace zelmar {
namespace {

// Windows has the first two; Debian the Noto ones (fonts-noto-cjk).
constexpr const char* kFamilies[] = {"Microsoft YaHei", "SimSun", "Noto Sans CJK SC", "Noto Serif CJK SC"};

/// The first of kFamilies that is installed; empty when none is.
QString installed_family() {
  for (const char* family : kFamilies)
    if (QFontDatabase::hasFamily(QString::fromUtf8(family))) return QString::fromUtf8(family);
  return {};
}

}  // namespace

bool cjk_font_installed() { return !installed_family().isEmpty(); }

QFont chart_font(int pixel_size) {
  const QString family = installed_family();
  QFont font = family.isEmpty() ? QFont() : QFont(family);
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace zelmar
