#include "core/workbook/workbook.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/base/error.h"
#include "core/workbook/large_allocator.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {

namespace {

bool holds_text(CellValue::Kind k) {
  return k == CellValue::Kind::Text || k == CellValue::Kind::Date || k == CellValue::Kind::Error;
}

double number_of(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

}  // namespace

Sheet::Sheet(std::string name, std::span<const Entry> entries, std::string_view texts, std::shared_ptr<const void> memory)
    : name_(std::move(name)), memory_(std::move(memory)), entries_(entries), texts_(texts) {
  index();
}

void Sheet::index() {
  const std::uint32_t rows = entries_.empty() ? 0 : entries_.back().row;
  row_start_.resize(static_cast<std::size_t>(rows) + 2);
  std::uint32_t r = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    while (r <= entries_[i].row) row_start_[r++] = static_cast<std::uint32_t>(i);
  while (r <= rows + 1) row_start_[r++] = static_cast<std::uint32_t>(entries_.size());
  used_rows_ = std::max<int>(1, static_cast<int>(rows));
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->column == 2) {
      last_row_ = std::max<int>(1, static_cast<int>(it->row));
      break;
    }
}

CellValue Sheet::value_of(const Entry& e) const {
  switch (e.kind) {
    case CellValue::Kind::Number: return CellValue::number(number_of(e.value));
    case CellValue::Kind::Boolean: return CellValue::boolean(e.value != 0);
    case CellValue::Kind::NoResult: return CellValue::no_result();
    case CellValue::Kind::Empty: return {};
    default: break;
  }
  const std::string_view text = texts_.substr(static_cast<std::uint32_t>(e.value), e.value >> 32);
  switch (e.kind) {
    case CellValue::Kind::Date: return CellValue::date(text);
    case CellValue::Kind::Error: return CellValue::error(text);
    default: return CellValue::text(text);
  }
}

std::span<const Sheet::Entry> Sheet::row(int row) const {
  if (row < 1 || static_cast<std::size_t>(row) + 1 >= row_start_.size()) return {};
  const auto r = static_cast<std::size_t>(row);
  return entries_.subspan(row_start_[r], row_start_[r + 1] - row_start_[r]);
}

CellValue Sheet::heading(int column) const {
  for (int row = layout_.heading_row; row >= layout_.first_heading_row; --row)
    if (const CellValue c = cell(row, column); !c.is_empty()) return c;
  return {};
}

CellValue Sheet::cell(int row, int column) const {
  for (const Entry& e : this->row(row))
    if (e.column == column) return value_of(e);
  return {};
}

struct SheetBuilder::Store {
  std::vector<Sheet::Entry, LargeAllocator<Sheet::Entry>> entries;
  std::string texts;
};

SheetBuilder::SheetBuilder(std::string name) : name_(std::move(name)), store_(std::make_unique<Store>()) {}
SheetBuilder::SheetBuilder(SheetBuilder&&) noexcept = default;
SheetBuilder& SheetBuilder::operator=(SheetBuilder&&) noexcept = default;
SheetBuilder::~SheetBuilder() = default;

void SheetBuilder::reserve(std::size_t cells) { store_->entries.reserve(cells); }

void SheetBuilder::add(int row, int column, const CellValue& value) {
  if (row < 1 || row > kMaxSheetRows || column < 1 || column > kMaxSheetColumns)
    throw std::out_of_range("cell outside a sheet");
  if (value.is_empty()) return;
  Sheet::Entry e{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), value.kind(), 0, 0};
  if (holds_text(e.kind)) {
    std::string& texts = store_->texts;
    const std::string_view text = value.stored_text();
    if (text.size() > 0xFFFFFFFFu - texts.size()) throw std::length_error("more than 4 GiB of texts in a sheet");
    e.value = texts.size() | (std::uint64_t{text.size()} << 32);
    texts.append(text);
  } else if (e.kind == CellValue::Kind::Number) {
    const double v = value.as_number();
    std::memcpy(&e.value, &v, 8);
  } else if (e.kind == CellValue::Kind::Boolean) {
    e.value = value.as_number() != 0;
  }
  auto& entries = store_->entries;
  if (!entries.empty()) {
    const auto& last = entries.back();
    if (e.row < last.row || (e.row == last.row && e.column <= last.column)) ordered_ = false;
  }
  entries.push_back(e);
}

void SheetBuilder::add_number(int row, int column, double value) {
  if (row < 1 || row > kMaxSheetRows || column < 1 || column > kMaxSheetColumns)
    throw std::out_of_range("cell outside a sheet");
  Sheet::Entry e{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), CellValue::Kind::Number, 0, 0};
  std::memcpy(&e.value, &value, 8);
  auto& entries = store_->entries;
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
  auto& entries = store_->entries;
  if (!ordered_) {
    auto before = [](const Sheet::Entry& a, const Sheet::Entry& b) {
      return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    std::stable_sort(entries.begin(), entries.end(), before);
    // a cell given twice keeps its later value: the last of each run of equal places
    auto same = [](const Sheet::Entry& a, const Sheet::Entry& b) { return a.row == b.row && a.column == b.column; };
    std::vector<Sheet::Entry, LargeAllocator<Sheet::Entry>> kept;
    kept.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (i + 1 == entries.size() || !same(entries[i], entries[i + 1])) kept.push_back(entries[i]);
    entries = std::move(kept);
  }
  if (entries.capacity() - entries.size() > entries.size() / 8) entries.shrink_to_fit();
  std::shared_ptr<Store> store(std::move(store_));
  store_ = std::make_unique<Store>();
  const std::span<const Sheet::Entry> cells(store->entries);
  const std::string_view texts(store->texts);
  return Sheet(std::move(name_), cells, texts, std::move(store));
}

Workbook::Workbook(std::string name, std::vector<Sheet> sheets) : name_(std::move(name)) {
  sheets_.reserve(sheets.size());
  for (Sheet& sheet : sheets) {
    if (!hole_sheet_ && sheet.name() == kHoleSheetName)
      hole_sheet_ = std::move(sheet);
    else
      sheets_.push_back(std::move(sheet));
  }
  find_layouts();
}

Workbook::Workbook(std::string name, std::vector<Sheet> numbered, std::optional<Sheet> hole_sheet)
    : name_(std::move(name)), sheets_(std::move(numbered)), hole_sheet_(std::move(hole_sheet)) {
  find_layouts();
}

void Workbook::find_layouts() {
  for (const SheetKind kind : {SheetKind::Runs, SheetKind::Layers, SheetKind::Samples})
    if (const auto i = static_cast<std::size_t>(kind) - 1; i < sheets_.size())
      sheets_[i].layout_ = find_layout(sheets_[i], kind);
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
