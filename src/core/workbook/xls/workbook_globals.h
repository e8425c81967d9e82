#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/date_text.h"

namespace zelmar {

/// What the first part of a workbook stream says for all its sheets.
struct WorkbookGlobals {
  struct SheetPlace {
    std::string name;
    std::uint32_t offset;  // of the sheet's BOF record in the stream
  };
  std::vector<SheetPlace> worksheets;  // in workbook order; chart and macro sheets left out
  std::vector<std::string> strings;    // the shared string table
  std::vector<std::optional<DateFormat>> xf_styles;  // by XF index
  bool date1904 = false;

  const DateFormat* style_of(std::uint16_t xf) const {
    return xf < xf_styles.size() && xf_styles[xf] ? &*xf_styles[xf] : nullptr;
  }
};

/// Reads the globals of a BIFF8 workbook stream. An encrypted workbook, a BIFF5 one or a
/// damaged stream throws XlsFailure.
WorkbookGlobals read_globals(std::string_view stream);

}  // namespace zelmar
