#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/workbook/workbook.h"

namespace zelmar::testing {

/// A workbook made cell by cell in a test, changed at will, and built into the Workbook value
/// that the commands and the check read.
class WorkbookDraft {
 public:
  explicit WorkbookDraft(std::string name = "内存工作簿", int sheet_count = 3)
      : name_(std::move(name)), sheet_count_(sheet_count) {}

  /// An empty value clears the cell.
  void set(int sheet, int row, int column, const CellValue& value) {
    const auto key = std::make_tuple(sheet, row, column);
    if (value.is_empty())
      cells_.erase(key);
    else
      cells_[key] = {value, std::string(value.as_text())};
  }
  /// Fills a row from column A on; empty values clear their cells.
  void set_row(int sheet, int row, const std::vector<CellValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) set(sheet, row, static_cast<int>(i) + 1, values[i]);
  }

  /// Sheets are named "Sheet1", "Sheet2", … unless named here; naming sheet n adds the sheets
  /// up to it.
  void name_sheet(int sheet, std::string name) {
    names_[sheet] = std::move(name);
    sheet_count_ = std::max(sheet_count_, sheet);
  }

  /// A row of the hole sheet ("钻孔信息", made with its first row and put first): its label and
  /// value.
  void set_hole_row(int row, std::string_view label, const CellValue& value) {
    set(kHoleSheet, row, 1, CellValue::text(label));
    set(kHoleSheet, row, 2, value);
  }

  Workbook build() const {
    std::vector<SheetBuilder> sheets;
    for (int s = 1; s <= sheet_count_; ++s)
      sheets.emplace_back(names_.count(s) ? names_.at(s) : "Sheet" + std::to_string(s));
    const bool hole = cells_.lower_bound({kHoleSheet, 0, 0}) != cells_.lower_bound({kHoleSheet + 1, 0, 0});
    if (hole) sheets.emplace(sheets.begin(), std::string(kHoleSheetName));
    const int first = hole ? kHoleSheet : 1;
    for (const auto& [key, cell] : cells_) {
      const auto [sheet, row, column] = key;
      sheets.at(static_cast<std::size_t>(sheet - first)).add(row, column, cell.first.with_text(cell.second));
    }
    std::vector<Sheet> built;
    for (auto& s : sheets) built.push_back(std::move(s).finish());
    return Workbook(name_, std::move(built));
  }
  operator Workbook() const { return build(); }

 private:
  std::string name_;
  int sheet_count_;
  std::map<std::tuple<int, int, int>, std::pair<CellValue, std::string>> cells_;
  std::map<int, std::string> names_;
};

}  // namespace zelmar::testing
