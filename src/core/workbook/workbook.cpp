#include "core/workbook/workbook.h"

#include <algorithm>
#include <stdexcept>

#include "core/error.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {

CellValue Sheet::value_of(const Entry& e) const {
  switch (e.kind) {
    case CellValue::Kind::Number: return CellValue::number(e.number);
    case CellValue::Kind::Boolean: return CellValue::boolean(e.number != 0);
    case CellValue::Kind::NoResult: return CellValue::no_result();
    case CellValue::Kind::Empty: return {};
    default: break;
  }
  const std::string_view text(texts_.data() + e.text_offset, e.text_length);
  switch (e.kind) {
    case CellValue::Kind::Date: return CellValue::date(text);
    case CellValue::Kind::Error: return CellValue::error(text);
    default: return CellValue::text(text);
  }
}

std::span<const Sheet::Entry> Sheet::row(int row) const {
  if (row < 1 || static_cast<std::size_t>(row) + 1 >= row_start_.size()) return {};
  const auto r = static_cast<std::size_t>(row);
  return std::span(entries_).subspan(row_start_[r], row_start_[r + 1] - row_start_[r]);
}

CellValue Sheet::cell(int row, int column) const {
  for (const Entry& e : this->row(row))
    if (e.column == column) return value_of(e);
  return {};
}

SheetBuilder::SheetBuilder(std::string name) { sheet_.name_ = std::move(name); }

void SheetBuilder::add(int row, int column, const CellValue& value) {
  if (row < 1 || row > kMaxSheetRows || column < 1 || column > kMaxSheetColumns)
    throw std::out_of_range("cell outside a sheet");
  if (value.is_empty()) return;
  Sheet::Entry e{};
  e.row = static_cast<std::uint32_t>(row);
  e.column = static_cast<std::uint16_t>(column);
  e.kind = value.kind();
  if (value.holds_text()) {
    e.text_offset = sheet_.texts_.size();
    e.text_length = static_cast<std::uint32_t>(value.as_text().size());
    sheet_.texts_.append(value.as_text());
  } else {
    e.number = value.as_number();
  }
  auto& entries = sheet_.entries_;
  if (!entries.empty()) {
    const auto& last = entries.back();
    if (e.row < last.row || (e.row == last.row && e.column <= last.column)) ordered_ = false;
  }
  entries.push_back(e);
}

void SheetBuilder::add_row(int row, std::span<const CellValue> values) {
  for (std::size_t i = 0; i < values.size(); ++i) add(row, static_cast<int>(i) + 1, values[i]);
}

Sheet SheetBuilder::finish() && {
  auto& entries = sheet_.entries_;
  if (!ordered_) {
    auto before = [](const Sheet::Entry& a, const Sheet::Entry& b) {
      return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    std::stable_sort(entries.begin(), entries.end(), before);
    // a cell given twice keeps its later value: the last of each run of equal places
    auto same = [](const Sheet::Entry& a, const Sheet::Entry& b) { return a.row == b.row && a.column == b.column; };
    std::vector<Sheet::Entry> kept;
    kept.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (i + 1 == entries.size() || !same(entries[i], entries[i + 1])) kept.push_back(entries[i]);
    entries = std::move(kept);
  }
  entries.shrink_to_fit();
  const std::uint32_t rows = entries.empty() ? 0 : entries.back().row;
  sheet_.row_start_.assign(static_cast<std::size_t>(rows) + 2, 0);
  std::size_t i = 0;
  for (std::uint32_t r = 0; r <= rows + 1; ++r) {
    while (i < entries.size() && entries[i].row < r) ++i;
    sheet_.row_start_[r] = static_cast<std::uint32_t>(i);
  }
  sheet_.used_rows_ = std::max<int>(1, static_cast<int>(rows));
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->column == 2) {
      sheet_.last_row_ = std::max<int>(1, static_cast<int>(it->row));
      break;
    }
  return std::move(sheet_);
}

Workbook::Workbook(std::string name, std::vector<Sheet> sheets) : name_(std::move(name)) {
  sheets_.reserve(sheets.size());
  for (Sheet& sheet : sheets) {
    if (!hole_sheet_ && sheet.name() == kHoleSheetName)
      hole_sheet_ = std::move(sheet);
    else
      sheets_.push_back(std::move(sheet));
  }
}

CellValue Workbook::cell(int sheet, int row, int column) const {
  if (sheet == kHoleSheet) return hole_sheet_ ? hole_sheet_->cell(row, column) : CellValue();
  if (sheet < 1 || sheet > sheet_count()) return {};
  return sheets_[static_cast<std::size_t>(sheet - 1)].cell(row, column);
}

void Workbook::require_sheets(int count) const {
  if (sheet_count() < count) throw Error(missing_sheet_message(name_, sheet_count(), sheet_count() + 1));
}

}  // namespace zelmar
