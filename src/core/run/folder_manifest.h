#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/scratch_names.h"
#include "core/run/file_stamp.h"
#include "core/run/hole_source.h"

namespace zelmar {

class OutputFolder;
struct Command;

// The file beside the exchange files that says what the folder holds (kManifestFileName): the
// hole it was made from, the depth scale, and per file of ours its blocks, the command that
// wrote it and the stamp of the bytes it wrote.

struct FolderManifest {
  struct File {
    std::string name;     // "回次点.wat"
    std::string command;  // "runs"
    int blocks = 0;
    std::string scale;  // the depth scale it was drawn at; empty when not known
    /// What the run that wrote it left in it; none in a manifest of the first format, whose
    /// files are taken for ours as they are until the manifest is written again.
    std::optional<FileStamp> stamp;

    bool operator==(const File&) const = default;
  };
  std::optional<HoleSource> hole;  // the hole its chart is of; none when not known
  std::string scale;               // "1:200"; empty when not known
  std::vector<File> files;

  const File* find(std::string_view name) const;
  File* find(std::string_view name);
  /// Adds the file or sets it anew.
  void set(const File& file);
  void erase(std::string_view name);

  bool operator==(const FolderManifest&) const = default;
};

/// A folder's manifest as it was read.
struct ManifestRead {
  enum class State {
    None,        // the folder has none: nothing in it is known to be ours
    Read,        // `manifest` is what it says
    Damaged,     // it is no manifest of ours, or names a file that is not one of ours
    Unreadable,  // it could not be read
  };
  State state = State::None;
  FolderManifest manifest;
  std::string fault;  // Damaged: what is wrong with it; Unreadable: the sentence that says why
};

/// The manifest as JSON (the second format, with every file's stamp), and back: a manifest of
/// either format is Read, any other text Damaged. The hole is written as its fields; the
/// sentence an earlier release wrote for it ("workbook": "PATH（钻孔 ID）", or the workbook's
/// path) is read into them.
std::string encode_manifest(const FolderManifest& manifest);
ManifestRead decode_manifest(std::string_view text);

/// The folder's manifest; never throws for its sake.
ManifestRead read_manifest(const OutputFolder& folder);

/// The command that writes a file of ours; null for any other name.
const Command* writer_of(std::string_view file);

/// The warning for a folder whose files were drawn at more than one depth scale, naming each
/// scale with its files; empty when they agree (files of no known scale are left out).
std::string mixed_scales(const FolderManifest& manifest);

}  // namespace zelmar
