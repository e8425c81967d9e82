#pragma once

#include <filesystem>
#include <string_view>

#include "core/workbook/workbook_source.h"

namespace zelmar {

/// What a zip archive holds, as far as a workbook reader cares.
enum class ZipContent {
  Damaged,          // no readable zip
  Spreadsheet,      // an OpenDocument spreadsheet
  OtherDocument,    // another OpenDocument file (text, drawing, …)
  Workbook,         // an Office Open XML workbook with a worksheet part
  BinaryWorkbook,   // an Excel binary workbook (.xlsb)
  OtherOffice,      // another Office Open XML file (a document, a presentation)
  Other,
};

/// Why a file that starts as a zip archive but is none cannot be read.
inline constexpr std::string_view kDamagedZip = "文件不完整或已损坏（zip 压缩包的目录无法读取）";

/// Looks at the archive's `mimetype` and `[Content_Types].xml` entries only.
ZipContent zip_content(const WorkbookSource& source);

}  // namespace zelmar
