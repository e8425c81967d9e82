#include "render/chart_font.h"

#include <QFontDatabase>

namespace zelmar {
namespace {

constexpr const char* kFamilies[] = {"Noto Sans CJK SC", "Noto Serif CJK SC"};

}  // namespace

bool cjk_font_installed() {
  for (const char* family : kFamilies)
    if (QFontDatabase::hasFamily(QString::fromUtf8(family))) return true;
  return false;
}

QFont chart_font(int pixel_size) {
  QFont font;
  for (const char* family : kFamilies) {
    if (QFontDatabase::hasFamily(QString::fromUtf8(family))) {
      font = QFont(QString::fromUtf8(family));
      break;
    }
  }
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace zelmar
