#pragma once

#include <filesystem>

namespace zelmar {

/// The fixed places: "D:\temp\bb.xls" and "D:\temp\excel.bz" on Windows,
/// $HOME/temp/bb.xls and $HOME/temp/excel.bz elsewhere. When bb.xls does not exist but bb with
/// another suffix of workbook_suffixes() (bb.xlsx, bb.ods) does in the same folder, the workbook
/// is the first of those.
std::filesystem::path default_workbook_path();
std::filesystem::path default_marker_path();

/// The blocking marker exists as an ordinary file (a folder of that name does not count).
bool marker_present(const std::filesystem::path& marker);

}  // namespace zelmar
