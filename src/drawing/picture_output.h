#pragma once

#include <string>
#include <vector>

#include "drawing/picture_exporters.h"

namespace zelmar {

/// One picture to write: its format and its file (a UTF-8 path).
struct PictureRequest {
  const PictureExporter* exporter;
  std::string path;
};

/// What writing pictures says: one line per picture written, and notes for the user.
struct PicturesWritten {
  std::vector<std::string> reports;  // "已写出 PNG：c.png（2240 × 7720 像素，101.6 dpi）"
  std::vector<std::string> notes;
};

/// Draws every picture asked for and puts them in place all at once, through temporary files
/// renamed only when every one is written: a failure (a folder that cannot be written, a full
/// disk) leaves no picture and no temporary file behind. Before anything is drawn it refuses,
/// throwing Error, a file given twice, a file or folder of a name a chart's folder keeps for its
/// own files (kept_name_use: an exchange file of ours, the manifest, the journal, the lock, a
/// scratch file), there or not, and a file that is there and is not a picture this program
/// wrote; and checks the pictures' sizes. Folders that are not there are made.
PicturesWritten write_pictures(const ChartScene& scene, const std::vector<PictureRequest>& requests,
                               const PictureOptions& options);

}  // namespace zelmar
