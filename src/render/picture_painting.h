#pragma once

#include "drawing/painted_picture.h"

namespace zelmar {

/// Paints a PNG or PDF job with QPainter (making the QGuiApplication it needs). The picture
/// plugin exports it to the command line; the desktop program, which has Qt anyway, hands it
/// to set_painter().
void paint_picture(PaintJob* job);

}  // namespace zelmar
