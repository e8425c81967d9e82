#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/column/cell_value.h"

namespace zelmar {

/// The drilling workbook: sheet 1 runs, sheet 2 layers, sheet 3 samples, each under a heading
/// row. Sheets are numbered from 1 by position, rows and columns from 1 (column A).
class DrillingWorkbook {
 public:
  virtual ~DrillingWorkbook() = default;
  /// Opens the workbook afresh, with the content it has now; throws Error naming the file.
  virtual void openWorkbook() = 0;
  /// Checks that every listed sheet exists; throws Error naming the file and the sheet.
  virtual void activateSheets(const std::vector<int>& sheets) = 0;
  /// The row of the last non-empty cell of column B; 1 when there is none below the headings.
  virtual int lastRow(int sheet) const = 0;
  virtual CellValue cellValue(int sheet, int row, int column) const = 0;
  /// The last row holding any cell, in any column (at least lastRow): rows below lastRow are
  /// never drawn, and the check warns about those that hold something.
  virtual int usedRows(int sheet) const = 0;
  /// The workbook's path as the user knows it, for messages.
  virtual std::string name() const = 0;
};

/// The workbook read from a .xls file (BIFF8) with FreeXL.
class XlsWorkbook : public DrillingWorkbook {
 public:
  explicit XlsWorkbook(std::filesystem::path path);
  ~XlsWorkbook() override;
  void openWorkbook() override;
  void activateSheets(const std::vector<int>& sheets) override;
  int lastRow(int sheet) const override;
  CellValue cellValue(int sheet, int row, int column) const override;
  int usedRows(int sheet) const override;
  std::string name() const override;

 private:
  struct Sheet;
  std::filesystem::path path_;
  std::vector<Sheet> sheets_;
};

/// A workbook held in memory: for tests, benchmarks and checks of data made on the fly.
class MemoryWorkbook : public DrillingWorkbook {
 public:
  explicit MemoryWorkbook(std::string name = "内存工作簿", int sheet_count = 3);
  void set(int sheet, int row, int column, CellValue value);
  /// Fills a row from column A on; empty cells stay empty.
  void set_row(int sheet, int row, const std::vector<CellValue>& values);

  void openWorkbook() override {}
  void activateSheets(const std::vector<int>& sheets) override;
  int lastRow(int sheet) const override;
  CellValue cellValue(int sheet, int row, int column) const override;
  int usedRows(int sheet) const override;
  std::string name() const override { return name_; }

 private:
  std::string name_;
  int sheet_count_;
  std::vector<std::vector<std::vector<CellValue>>> cells_;  // [sheet - 1][row - 1][column - 1]
};

/// The fixed places: "D:\temp\bb.xls" and "D:\temp\excel.bz" on Windows,
/// $HOME/temp/bb.xls and $HOME/temp/excel.bz elsewhere.
std::filesystem::path default_workbook_path();
std::filesystem::path default_marker_path();

/// The blocking marker exists as an ordinary file (a folder of that name does not count).
bool marker_present(const std::filesystem::path& marker);

/// Names of the sheets by position, for messages: "第2个工作表（分层）".
std::string sheet_label(int sheet);
/// The heading of a column of the three sheets: (2, 2) -> "孔深"; empty for other columns.
std::string_view column_heading(int sheet, int column);
/// Column letter: 2 -> "B".
std::string column_letter(int column);

}  // namespace zelmar
