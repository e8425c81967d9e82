#pragma once

#include <string>
#include <vector>

#include "core/workbook/zip/zip_archive.h"

namespace zelmar {

/// Where the parts of an Office Open XML workbook are, found through its relationships: the
/// worksheets in the order of the workbook part, the shared strings and the styles.
struct XlsxPackage {
  struct SheetPart {
    std::string name;
    std::string part;  // "xl/worksheets/sheet1.xml"
  };
  std::vector<SheetPart> sheets;
  std::string shared_strings;  // empty when there is none
  std::string styles;
  bool date1904 = false;

  /// Throws ZipArchive::Failure when the workbook part or a sheet's relationship is missing.
  static XlsxPackage read(const ZipArchive& archive);
};

}  // namespace zelmar
