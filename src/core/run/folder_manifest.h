#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/scratch_names.h"

namespace zelmar {

class OutputFolder;

// The file beside the exchange files that says what the folder holds (kManifestFileName): the
// workbook it was made from, the depth scale, and per file of ours its blocks and the command
// that wrote it.

struct FolderManifest {
  struct File {
    std::string name;     // "回次点.wat"
    std::string command;  // "runs"
    int blocks = 0;
    std::string scale;    // the depth scale it was drawn at; empty when not known
  };
  std::string workbook;  // UTF-8 path; empty when not known
  std::string scale;     // "1:200"; empty when not known
  std::vector<File> files;

  const File* find(std::string_view name) const;
  /// Adds the file or sets it anew.
  void set(const File& file);
  void erase(std::string_view name);
};

/// The manifest as JSON, and back; nothing when the text is no manifest of ours.
std::string encode_manifest(const FolderManifest& manifest);
std::optional<FolderManifest> decode_manifest(std::string_view text);

/// What the folder holds: its manifest, or, when it has none or a damaged one, what its files
/// say (every exchange file of ours with its blocks; the workbook and scale unknown). Never
/// throws for the manifest's sake.
FolderManifest read_manifest(const OutputFolder& folder);

/// The warning for a folder whose files were drawn at more than one depth scale, naming each
/// scale with its files; empty when they agree (files of no known scale are left out).
std::string mixed_scales(const FolderManifest& manifest);

/// Whether two workbooks are one hole: the same file name (a copy or move of the workbook
/// keeps it), compared as the file system of the platform compares names.
bool same_hole(const std::string& workbook, const std::string& other);

}  // namespace zelmar
