#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "core/workbook/workbook.h"

namespace zelmar {

/// One workbook format: how it is recognised and read.
struct WorkbookFormat {
  std::string_view id;           // "xls"
  std::string_view description;  // "Excel 97-2003 工作簿（.xls）"
  /// The names files of this format usually end with, lower case, first the usual one: what
  /// the file choosers offer and the folder scan takes (the content still decides).
  std::span<const std::string_view> suffixes;
  /// Whether the file, whose first bytes are `head`, is of this format.
  bool (*recognises)(const std::filesystem::path& path, std::string_view head);
  Workbook (*read)(const std::filesystem::path& path, const std::string& shown);
};

/// The formats read, in the order they are tried.
std::span<const WorkbookFormat> workbook_formats();

/// Why `path` cannot be a workbook before anything is opened: missing, a folder, a FIFO or a
/// device; empty when it may be one.
std::string unusable_workbook_path(const std::filesystem::path& path);

/// Reads the drilling workbook at `path` whole, whatever its name says, by its content. Throws
/// Error naming the file and what is wrong with it.
Workbook read_workbook(const std::filesystem::path& path);

}  // namespace zelmar
