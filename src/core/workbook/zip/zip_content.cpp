#include "core/workbook/zip/zip_content.h"

#include <string>

#include "core/workbook/zip/zip_archive.h"

namespace zelmar {

ZipContent zip_content(const WorkbookSource& source) {
  try {
    const ZipArchive archive(source);
    if (const auto mime = archive.read_small("mimetype", 256)) {
      if (*mime == "application/vnd.oasis.opendocument.spreadsheet") return ZipContent::Spreadsheet;
      if (mime->starts_with("application/vnd.oasis.opendocument.")) return ZipContent::OtherDocument;
    }
    const auto types = archive.read_small("[Content_Types].xml", 4 << 20);
    if (!types) return ZipContent::Other;
    if (types->find("spreadsheetml.worksheet+xml") != std::string::npos) return ZipContent::Workbook;
    if (types->find("sheet.binary.macroEnabled.main") != std::string::npos ||
        types->find("spreadsheetml.binary") != std::string::npos)
      return ZipContent::BinaryWorkbook;
    return ZipContent::OtherOffice;
  } catch (const ZipArchive::Failure&) {
    return ZipContent::Damaged;
  }
}

}  // namespace zelmar
