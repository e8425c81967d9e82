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
  /// The date style of cell format `index` (the cell's `s`); nothing for a plain number.
  std::optional<DateStyle> date_style_of(std::size_t index) const {
    return index < styles_.size() ? styles_[index] : std::nullopt;
  }

 private:
  std::vector<std::optional<DateStyle>> styles_;
};

}  // namespace zelmar
