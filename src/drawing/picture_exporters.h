#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/chart_limits.h"
#include "drawing/chart_scene.h"
#include "drawing/pdf_pages.h"

namespace zelmar {

/// What a picture is drawn with beyond the chart itself.
struct PictureOptions {
  double png_scale = kDefaultPngScale;  // pixels per drawing unit
  Paper paper = Paper::Roll;
};

/// One picture format. The command line's options and their help, the preview window's 导出
/// menu and its file dialogs, and the check of what a picture may replace all come from the
/// rows of picture_exporters().
struct PictureExporter {
  std::string_view id;         // "svg": the option --svg
  std::string_view name;       // "SVG", as menus and messages say it
  std::string_view filter;     // the file dialog's filter
  std::string_view extension;  // ".svg", added by the file dialog
  std::string_view help;       // the option's help
  bool needs_qt;               // painted with QPainter: by the picture plugin, loaded when asked for
  bool asks_paper;             // the window asks for the paper before writing
  /// What the report says after the file name ("（2240 × 7720 像素，101.6 dpi）"); checks
  /// the picture's size before anything is drawn and throws Error when it is too large.
  std::string (*detail)(const ChartScene&, const PictureOptions&);
  /// The picture's bytes; a note for the user (a missing font) is added to `notes`.
  std::string (*write)(const ChartScene&, const PictureOptions&, std::vector<std::string>& notes);
  /// Whether the start of a file that is there shows a picture this program wrote in this
  /// format (only such a file is replaced).
  bool (*ours)(std::string_view head);
};

std::span<const PictureExporter> picture_exporters();
const PictureExporter* find_picture_exporter(std::string_view id);

/// Whether the first bytes of a file (kPictureHeadBytes of them) show a picture of ours, in
/// any of the formats.
bool is_our_picture(std::string_view head);
inline constexpr std::size_t kPictureHeadBytes = 4096;

/// Roll pages longer than this are beyond what common PDF readers show (14400 pt).
inline constexpr double kLongestReadablePageMm = 5080;

}  // namespace zelmar
