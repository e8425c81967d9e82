#pragma once

#include <filesystem>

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

/// Looks at the archive's `mimetype` and `[Content_Types].xml` entries only.
ZipContent zip_content(const std::filesystem::path& path);

}  // namespace zelmar
