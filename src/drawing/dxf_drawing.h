#pragma once

#include <string>

#include "drawing/chart_scene.h"

namespace zelmar {

/// The chart as an AutoCAD 2000 (AC1015) ASCII DXF drawing, written with dxflib: millimetres
/// ($INSUNITS 4), one drawing unit a millimetre of the printed chart, the exchange files'
/// coordinates (y upwards, the collar at y 0). One layer per layer of the scene (the stem of
/// the exchange file: "图框", "回次点", …). A segment is a LINE with the nearest standard
/// lineweight to its pen. A horizontal text without spacing is one TEXT, its insertion point
/// the lower-left corner of its first character, its height the record's, its width as the
/// width factor; a vertical text, or one whose characters are spaced apart, is one TEXT per
/// character at the cell the preview draws it in (spaces are not written). Texts use one style,
/// "宋体" (simsun.ttf, with the big font gbcbig.shx). Strings are GBK under $DWGCODEPAGE
/// ANSI_936 (dxf_buffer.h).
std::string dxf_bytes(const ChartScene& scene);

/// Whether a text is written as one TEXT per character.
bool dxf_text_per_character(const ChartText& text);

/// The nearest of the standard lineweights (hundredths of a millimetre) to a pen width in
/// millimetres.
int dxf_lineweight(double pen_mm);

}  // namespace zelmar
