#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/cell_value.h"
#include "core/workbook/sheet_layout.h"

namespace zelmar {

class CellOrigins;

/// One sheet of a workbook as read: only the cells that hold something, in row order, with its
/// last row and used rows computed once. Rows and columns are numbered from 1 (column A). A
/// plain value whose cells and texts, once made, never change: copies share them.
class Sheet {
 public:
  /// One stored cell, 16 bytes, laid out as the cell store carries it (cell_store.h), so that a
  /// store's cells are taken over where they lie.
  struct Entry {
    std::uint32_t row;
    std::uint16_t column;
    CellValue::Kind kind;
    std::uint8_t filler;  // 0
    /// A number's bits, a boolean's 0 or 1, 0 for a formula without its result; for a text, a
    /// date or an error its offset in the sheet's texts and, in the upper half, its length.
    std::uint64_t value;
  };
  static_assert(sizeof(Entry) == 16);

  Sheet() = default;
  /// A sheet over cells held in `memory`: inside a sheet, not empty, in row and column order,
  /// every text inside `texts` (how the cell store hands over a sheet it has checked).
  Sheet(std::string name, std::span<const Entry> entries, std::string_view texts, std::shared_ptr<const void> memory);

  const std::string& name() const { return name_; }
  /// The cell's value; an empty value where nothing is stored.
  CellValue cell(int row, int column) const;
  /// The row of the last non-empty cell of column B; 1 when there is none below the headings.
  int last_row() const { return last_row_; }
  /// Where the headings and the data lie: for one of the three data sheets as the workbook
  /// found them (sheet_layout.h), for any other sheet headings in row 1 and data from row 2.
  const SheetLayout& layout() const { return layout_; }
  /// The first row of data: the data rows run from here to last_row.
  int first_data_row() const { return layout_.first_data_row; }
  /// The heading of a column: the heading row's cell, or of headings in two rows the group cell
  /// above an empty one.
  CellValue heading(int column) const;
  /// The last row holding any cell (at least 1): rows below last_row are never drawn.
  int used_rows() const { return used_rows_; }
  /// The cells of one row, by column.
  std::span<const Entry> row(int row) const;
  std::size_t cell_count() const { return entries_.size(); }
  /// Every stored cell, in row and column order.
  std::span<const Entry> entries() const { return entries_; }
  /// The texts the cells' values point into (with, possibly, texts of cells given again later).
  std::string_view texts() const { return texts_; }
  CellValue value_of(const Entry& e) const;

 private:
  void index();

  std::string name_;
  std::shared_ptr<const void> memory_;  // holds the entries and texts
  std::span<const Entry> entries_;
  std::string_view texts_;
  std::vector<std::uint32_t> row_start_;  // entries of row r: [row_start_[r], row_start_[r + 1])
  int last_row_ = 1;
  int used_rows_ = 1;
  SheetLayout layout_;
  friend class Workbook;  // which finds the layout of its data sheets
};

/// Collects a sheet's cells in any order. An empty value is not stored; a cell given twice
/// keeps the later value.
class SheetBuilder {
 public:
  explicit SheetBuilder(std::string name = {});
  SheetBuilder(SheetBuilder&&) noexcept;
  SheetBuilder& operator=(SheetBuilder&&) noexcept;
  ~SheetBuilder();
  /// Rows from 1 to 1,048,576 and columns from 1 to 16,384; outside them throws
  /// std::out_of_range. More than 4 GiB of texts in one sheet throws std::length_error.
  void add(int row, int column, const CellValue& value);
  /// The same for a number, the most common cell.
  void add_number(int row, int column, double value);
  /// Fills a row from column A on.
  void add_row(int row, std::span<const CellValue> values);
  void add_row(int row, std::initializer_list<CellValue> values) { add_row(row, std::span(values.begin(), values.size())); }
  /// Room for that many cells, for a reader that knows how many are coming.
  void reserve(std::size_t cells);
  Sheet finish() &&;

 private:
  struct Store;
  std::string name_;
  std::unique_ptr<Store> store_;
  bool ordered_ = true;
};

inline constexpr int kMaxSheetRows = 1048576;
/// The optional sheet of facts about the hole, found by its name wherever it stands.
inline constexpr std::string_view kHoleSheetName = "钻孔信息";
/// The number by which messages and findings name the hole sheet.
inline constexpr int kHoleSheet = 0;
inline constexpr int kMaxSheetColumns = 16384;

/// A drilling workbook read into memory: sheet 1 runs, sheet 2 layers, sheet 3 samples, each
/// under its headings (found as sheet_layout.h says), numbered from 1 by position. A sheet named "钻孔信息" is the hole sheet,
/// wherever it stands; it takes no number among the others. A plain value: every command of a
/// run reads the same one.
class Workbook {
 public:
  Workbook() = default;
  /// `name` is the workbook as the user knows it (its path), for messages.
  Workbook(std::string name, std::vector<Sheet> sheets);
  /// The numbered sheets and the hole sheet as given, whatever their names (a store of cells
  /// says which one is the hole sheet).
  Workbook(std::string name, std::vector<Sheet> numbered, std::optional<Sheet> hole_sheet);

  const std::string& name() const { return name_; }
  int sheet_count() const { return static_cast<int>(sheets_.size()); }
  /// Sheet n (from 1), which must exist.
  const Sheet& sheet(int n) const { return sheets_.at(static_cast<std::size_t>(n - 1)); }
  /// The hole sheet; null when the workbook has none.
  const Sheet* hole_sheet() const { return hole_sheet_ ? &*hole_sheet_ : nullptr; }
  /// The value of a cell (sheet kHoleSheet: the hole sheet); empty for a sheet, row or column
  /// that does not exist.
  CellValue cell(int sheet, int row, int column) const;
  /// Throws Error naming the workbook and the first sheet of 1..count that it lacks.
  void require_sheets(int count) const;

  /// Where its cells came from, for a workbook assembled from the tables of a database: every
  /// message about one of its cells names the table's place instead (cell_origins.h).
  void set_origins(std::shared_ptr<const CellOrigins> origins) { origins_ = std::move(origins); }
  /// Null for a workbook read from a file.
  const CellOrigins* origins() const { return origins_.get(); }

 private:
  void find_layouts();
  std::string name_;
  std::vector<Sheet> sheets_;
  std::optional<Sheet> hole_sheet_;
  std::shared_ptr<const CellOrigins> origins_;
};

}  // namespace zelmar
