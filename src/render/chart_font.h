#pragma once

#include <QFont>

namespace zelmar {

/// The font of the chart's texts at a pixel size: the first installed of Microsoft YaHei and
/// SimSun (Windows), Noto Sans CJK SC and Noto Serif CJK SC (Debian fonts-noto-cjk), else the
/// system's sans-serif font, from which Qt falls back character by character to any font that
/// has the character.
QFont chart_font(int pixel_size);

/// Whether one of those Chinese fonts is installed.
bool cjk_font_installed();

}  // namespace zelmar
