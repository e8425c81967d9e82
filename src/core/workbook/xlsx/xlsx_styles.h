#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/workbook/date_text.h"
#include "core/workbook/zip/zip_archive.h"

namespace zelmar {

/// What the cell formats of an Office Open XML workbook say about dates: for each entry of
/// `cellXfs`, the date style its number format gives, if any.
class XlsxStyles {
 public:
  /// Reads part `part` (none when empty). Throws ZipArchive::Failure.
  void read(const ZipArchive& archive, const std::string& part);
  /// The date format of cell format `index` (the cell's `s`); null for a plain number.
  const DateFormat* date_style_of(std::size_t index) const {
    return index < styles_.size() && styles_[index] ? &*styles_[index] : nullptr;
  }

 private:
  std::vector<std::optional<DateFormat>> styles_;
};

}  // namespace zelmar
