#include "core/column/drilling_workbook.h"

#include <cstdlib>
#include <system_error>

#include "core/error.h"

namespace zelmar {
namespace fs = std::filesystem;

MemoryWorkbook::MemoryWorkbook(std::string name, int sheet_count)
    : name_(std::move(name)), sheet_count_(sheet_count), cells_(static_cast<std::size_t>(sheet_count)) {}

void MemoryWorkbook::set(int sheet, int row, int column, CellValue value) {
  auto& rows = cells_.at(static_cast<std::size_t>(sheet - 1));
  if (rows.size() < static_cast<std::size_t>(row)) rows.resize(static_cast<std::size_t>(row));
  auto& cells = rows[static_cast<std::size_t>(row - 1)];
  if (cells.size() < static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column));
  cells[static_cast<std::size_t>(column - 1)] = std::move(value);
}

void MemoryWorkbook::set_row(int sheet, int row, const std::vector<CellValue>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) set(sheet, row, static_cast<int>(i) + 1, values[i]);
}

void MemoryWorkbook::activateSheets(const std::vector<int>& sheets) {
  for (int s : sheets)
    if (s < 1 || s > sheet_count_)
      throw Error("钻孔工作簿 " + name_ + " 只有 " + std::to_string(sheet_count_) + " 个工作表，缺少" +
                  sheet_label(s));
}

int MemoryWorkbook::lastRow(int sheet) const {
  const auto& rows = cells_.at(static_cast<std::size_t>(sheet - 1));
  for (std::size_t r = rows.size(); r > 1; --r)
    if (rows[r - 1].size() >= 2 && !rows[r - 1][1].is_empty()) return static_cast<int>(r);
  return 1;
}

int MemoryWorkbook::usedRows(int sheet) const {
  const auto& rows = cells_.at(static_cast<std::size_t>(sheet - 1));
  for (std::size_t r = rows.size(); r > 1; --r)
    for (const auto& cell : rows[r - 1])
      if (!cell.is_empty()) return static_cast<int>(r);
  return 1;
}

CellValue MemoryWorkbook::cellValue(int sheet, int row, int column) const {
  if (sheet < 1 || sheet > sheet_count_ || row < 1 || column < 1) return {};
  const auto& rows = cells_[static_cast<std::size_t>(sheet - 1)];
  if (static_cast<std::size_t>(row) > rows.size()) return {};
  const auto& cells = rows[static_cast<std::size_t>(row - 1)];
  if (static_cast<std::size_t>(column) > cells.size()) return {};
  return cells[static_cast<std::size_t>(column - 1)];
}

namespace {
fs::path scratch_folder() {
#ifdef _WIN32
  return fs::path("D:\\temp");
#else
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / "temp";
#endif
}
}  // namespace

fs::path default_workbook_path() { return scratch_folder() / "bb.xls"; }
fs::path default_marker_path() { return scratch_folder() / "excel.bz"; }

bool marker_present(const fs::path& marker) {
  std::error_code ec;
  return fs::is_regular_file(marker, ec);
}

std::string sheet_label(int sheet) {
  static const char* const kNames[] = {"回次", "分层", "样品"};
  std::string label = "第" + std::to_string(sheet) + "个工作表";
  if (sheet >= 1 && sheet <= 3) label += std::string("（") + kNames[sheet - 1] + "）";
  return label;
}

std::string_view column_heading(int sheet, int column) {
  static constexpr std::string_view kHeadings[3][7] = {
      {"回次号", "自", "至", "进尺", "岩矿芯长", "采取率", ""},
      {"地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率", "", ""},
      {"", "样品编号", "自", "至", "样长", "岩心长", "采取率"},
  };
  if (sheet < 1 || sheet > 3 || column < 1 || column > 7) return {};
  return kHeadings[sheet - 1][column - 1];
}

std::string column_letter(int column) {
  std::string s;
  while (column > 0) {
    s.insert(s.begin(), static_cast<char>('A' + (column - 1) % 26));
    column = (column - 1) / 26;
  }
  return s;
}

}  // namespace zelmar
