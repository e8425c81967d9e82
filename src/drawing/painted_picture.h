#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawing/picture_exporters.h"

namespace zelmar {

/// A picture the picture plugin paints (PNG, PDF: they need QPainter), and what it gives back.
/// The plugin is built from the same sources as the program, so both agree on these types;
/// `version` guards against a plugin of another build.
struct PaintJob {
  int version;
  std::string_view id;
  const ChartScene* scene;
  const PictureOptions* options;
  std::string bytes;
  std::string error;  // the complete message when painting failed
  std::string note;   // for the user, e.g. that the CJK font is missing
};

inline constexpr int kPaintJobVersion = 1;
inline constexpr const char* kPaintFunction = "zelmar_paint_picture";
using PaintFunction = void (*)(PaintJob*);

/// Paints a picture with the painter given to set_painter, or else with the picture plugin,
/// which is loaded at the first call (so that a program that draws no such picture loads no
/// Qt): from the program's folder, from the installed library folder, or from the build
/// tree. Throws Error when the plugin is not found or the painting fails.
std::string painted_picture(std::string_view id, const ChartScene& scene, const PictureOptions& options,
                            std::vector<std::string>& notes);

}  // namespace zelmar

namespace zelmar {

/// A program that has the painter in itself (the desktop program) paints without the plugin.
void set_painter(PaintFunction painter);

}  // namespace zelmar
