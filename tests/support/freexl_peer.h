#pragma once

#include <filesystem>
#include <string>

#include "core/workbook/workbook.h"

namespace zelmar::testing {

/// The workbook as FreeXL 1.0.6 reads it, the reader the tests and the benchmark compare ours
/// with: numbers, texts, and dates as their text; nothing for a formula; a boolean cell as the
/// number 0 or 1, and an error value cell as the number 1.
Workbook read_xls_freexl(const std::filesystem::path& path, const std::string& shown);

}  // namespace zelmar::testing
