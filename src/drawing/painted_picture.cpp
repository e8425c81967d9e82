#include "drawing/painted_picture.h"

#include <algorithm>
#include <memory>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "drawing/plugin_library.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

/// Where the plugin may be, in the order tried.
std::vector<fs::path> plugin_candidates() {
  const fs::path name = utf8_path(PluginLibrary::file_name("zelmar_pictures"));
  const fs::path program = PluginLibrary::program_folder();
  std::vector<fs::path> candidates;
  if (!program.empty()) {
    candidates.push_back(program / name);
    candidates.push_back(program / utf8_path(ZELMAR_PLUGIN_RELATIVE_DIR) / name);
  }
  candidates.push_back(utf8_path(ZELMAR_PLUGIN_BUILD_DIR) / name);
  return candidates;
}

PaintFunction given_painter = nullptr;
/// Never unloaded: the plugin holds the Qt application object to the end of the process.
PluginLibrary* loaded_plugin = nullptr;

PaintFunction paint_function() {
  if (given_painter) return given_painter;
  static const PaintFunction function = [] {
    std::string reasons;
    for (const fs::path& file : plugin_candidates()) {
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) continue;
      try {
        auto library = std::make_unique<PluginLibrary>(file);
        const auto function = reinterpret_cast<PaintFunction>(library->symbol(kPaintFunction));
        loaded_plugin = library.release();
        return function;
      } catch (const Error& e) {
        reasons = e.what();
        break;
      }
    }
    std::string places;
    for (const fs::path& file : plugin_candidates()) places += (places.empty() ? "" : "、") + path_utf8(file);
    throw Error("无法绘制 PNG 和 PDF：找不到或无法载入绘图组件（" + places + "）" +
                (reasons.empty() ? "" : "：" + reasons));
  }();
  return function;
}

}  // namespace

void set_painter(PaintFunction painter) { given_painter = painter; }

std::string painted_picture(std::string_view id, const ChartScene& scene, const PictureOptions& options,
                            std::vector<std::string>& notes) {
  PaintJob job{kPaintJobVersion, id, &scene, &options, {}, {}, {}};
  paint_function()(&job);
  if (!job.error.empty()) throw Error(job.error);
  if (!job.note.empty() && std::find(notes.begin(), notes.end(), job.note) == notes.end()) notes.push_back(job.note);
  return std::move(job.bytes);
}

}  // namespace zelmar
