#include "core/error.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "core/workbook/xlsx/shared_strings.h"
#include "core/workbook/xlsx/xlsx_package.h"
#include "core/workbook/xlsx/xlsx_sheet_handler.h"
#include "core/workbook/xlsx/xlsx_styles.h"
#include "core/workbook/zip/xml_part.h"
#include "core/workbook/zip/zip_archive.h"

namespace zelmar {

Workbook read_xlsx(const std::filesystem::path& path, const std::string& shown) {
  try {
    const ZipArchive archive(path);
    const XlsxPackage package = XlsxPackage::read(archive);
    SharedStrings strings;
    strings.read(archive, package.shared_strings);
    XlsxStyles styles;
    styles.read(archive, package.styles);
    std::vector<Sheet> sheets;
    for (const auto& part : package.sheets) {
      XlsxSheetHandler handler(static_cast<int>(sheets.size()) + 1, part.name, strings, styles, package.date1904);
      if (!parse_part(archive, part.part, handler))
        throw ZipArchive::Failure{sheet_label(static_cast<int>(sheets.size()) + 1) + "的部件 " + part.part + " 不存在"};
      sheets.push_back(std::move(handler).finish());
    }
    return Workbook(shown, std::move(sheets));
  } catch (const ZipArchive::Failure& f) {
    throw Error(open_failure_message(shown, f.reason));
  }
}

}  // namespace zelmar
