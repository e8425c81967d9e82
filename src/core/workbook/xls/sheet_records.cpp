#include "core/workbook/xls/sheet_records.h"

#include <cstdio>

#include "core/workbook/workbook_messages.h"
#include "core/workbook/xls/biff_records.h"
#include "core/workbook/xls/continued_reader.h"
#include "core/workbook/xls/xls_failure.h"

namespace zelmar {
namespace {

std::string_view error_text(std::uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    case 0x2B: return "#GETTING_DATA";
    default: return "#N/A";
  }
}

class SheetReader {
 public:
  SheetReader(const WorkbookGlobals& g, int position)
      : g_(g), position_(position), cells_(g.worksheets[static_cast<std::size_t>(position - 1)].name) {}

  void read(std::string_view stream);
  Sheet finish() && { return std::move(cells_).finish(); }

 private:
  void cell(const BiffRecord& r, BiffRecords& records);
  void number(int row, int column, std::uint16_t xf, double v);
  void add(int row, int column, const CellValue& v) { cells_.add(row, column, v); }
  /// Row and column (from 1) of a cell record of at least `size` bytes.
  std::pair<int, int> place(const BiffRecord& r, std::size_t size) const;
  [[noreturn]] void damaged(const BiffRecord& r, std::string_view what) const;

  const WorkbookGlobals& g_;
  int position_;
  SheetBuilder cells_;
  std::string scratch_;
  // a formula whose text result follows in a STRING record
  int pending_row_ = 0, pending_column_ = 0;
};

void SheetReader::damaged(const BiffRecord& r, std::string_view what) const {
  char where[96];
  std::snprintf(where, sizeof where, "中偏移 %zu 处的记录（类型 0x%04X）", r.offset, static_cast<unsigned>(r.type));
  throw_damaged(Damage::Invalid, sheet_label(position_) + where + std::string(what));
}

std::pair<int, int> SheetReader::place(const BiffRecord& r, std::size_t size) const {
  if (r.data.size() < size) damaged(r, "不完整");
  const int row = biff::u16(r.data.data()) + 1;
  const int column = biff::u16(r.data.data() + 2) + 1;
  if (column > kMaxSheetColumns) damaged(r, "的列号超出范围");
  return {row, column};
}

void SheetReader::number(int row, int column, std::uint16_t xf, double v) {
  // the style looked at where it lies: a copy of the optional costs more than the cell
  if (const DateFormat* style = g_.style_of(xf)) {
    const std::string text = date_cell_text(v, g_.date1904, *style);
    add(row, column, CellValue::date(text));
  } else {
    cells_.add_number(row, column, v);
  }
}

void SheetReader::cell(const BiffRecord& r, BiffRecords& records) {
  const char* d = r.data.data();
  switch (r.type) {
    case biff::kNumber: {
      const auto [row, column] = place(r, 14);
      number(row, column, biff::u16(d + 4), biff::f64(d + 6));
      break;
    }
    case biff::kRk: {
      const auto [row, column] = place(r, 10);
      number(row, column, biff::u16(d + 4), biff::rk_value(biff::u32(d + 6)));
      break;
    }
    case biff::kMulRk: {
      const auto [row, first] = place(r, 12);
      if ((r.data.size() - 6) % 6 != 0) damaged(r, "的长度不对");
      const std::size_t count = (r.data.size() - 6) / 6;
      if (first - 1 + count > static_cast<std::size_t>(kMaxSheetColumns)) damaged(r, "的列号超出范围");
      for (std::size_t i = 0; i < count; ++i)
        number(row, first + static_cast<int>(i), biff::u16(d + 4 + 6 * i), biff::rk_value(biff::u32(d + 6 + 6 * i)));
      break;
    }
    case biff::kLabelSst: {
      const auto [row, column] = place(r, 10);
      const std::uint32_t index = biff::u32(d + 6);
      if (index >= g_.strings.size())
        damaged(r, "的共享字符串序号 " + std::to_string(index) + " 超出共享字符串表（" +
                       std::to_string(g_.strings.size()) + " 个）");
      add(row, column, CellValue::text(g_.strings[index]));
      break;
    }
    case biff::kLabel:
    case biff::kRString: {
      const auto [row, column] = place(r, 9);
      scratch_.clear();
      ContinuedReader text(records.with_continues(r), "文本单元格记录");
      text.skip(6);
      text.string(scratch_);
      // RSTRING's formatting runs after the text are not needed
      add(row, column, CellValue::text(scratch_));
      break;
    }
    case biff::kBoolErr: {
      const auto [row, column] = place(r, 8);
      const auto value = static_cast<std::uint8_t>(d[6]);
      add(row, column, d[7] ? CellValue::error(error_text(value)) : CellValue::boolean(value != 0));
      break;
    }
    case biff::kFormula:
    case biff::kFormula3:
    case biff::kFormula4: {  // the ids of earlier versions, which some writers still use
      const auto [row, column] = place(r, 20);
      if (biff::u16(d + 12) != 0xFFFF) {
        number(row, column, biff::u16(d + 4), biff::f64(d + 6));
        break;
      }
      switch (static_cast<std::uint8_t>(d[6])) {
        case 0: pending_row_ = row, pending_column_ = column; break;
        case 1: add(row, column, CellValue::boolean(d[8] != 0)); break;
        case 2: add(row, column, CellValue::error(error_text(static_cast<std::uint8_t>(d[8])))); break;
        case 3: add(row, column, CellValue::text("")); break;
        default: damaged(r, "的公式结果类型无效");
      }
      break;
    }
    case biff::kString: {
      if (pending_row_ == 0) break;
      scratch_.clear();
      ContinuedReader(records.with_continues(r), "公式的文本结果").string(scratch_);
      add(pending_row_, pending_column_, CellValue::text(scratch_));
      pending_row_ = 0;
      break;
    }
    default: break;
  }
}

/// How many cells the records of a sheet hold at most, counted before they are read so that the
/// sheet is allocated once.
std::size_t cell_records(BiffRecords records) {
  std::size_t cells = 0;
  int depth = 0;
  while (const auto r = records.next()) {
    if (r->type == biff::kBof) ++depth;
    if (r->type == biff::kEof && depth-- == 0) break;
    if (depth > 0) continue;
    switch (r->type) {
      case biff::kNumber: case biff::kRk: case biff::kLabelSst: case biff::kLabel: case biff::kRString:
      case biff::kBoolErr: case biff::kFormula: case biff::kFormula3: case biff::kFormula4: ++cells; break;
      case biff::kMulRk: cells += r->data.size() >= 6 ? (r->data.size() - 6) / 6 : 0; break;
      default: break;
    }
  }
  return cells;
}

void SheetReader::read(std::string_view stream) {
  const std::uint32_t offset = g_.worksheets[static_cast<std::size_t>(position_ - 1)].offset;
  BiffRecords records(stream, offset);
  const auto bof = offset < stream.size() ? records.next() : std::nullopt;
  if (!bof || bof->type != biff::kBof)
    throw_damaged(Damage::PastEnd, sheet_label(position_) + "的起始位置（偏移 " + std::to_string(offset) + "）无效");
  try {
    cells_.reserve(cell_records(records));
  } catch (const XlsFailure&) {
    // the reading below says what is wrong where
  }
  int depth = 0;  // charts embedded in the sheet bring their own BOF … EOF
  while (const auto r = records.next()) {
    if (r->type == biff::kBof) {
      ++depth;
    } else if (r->type == biff::kEof) {
      if (depth-- == 0) return;
    } else if (depth == 0) {
      // a formula's STRING comes right after it, or after its shared, array or table formula
      if (r->type != biff::kString && r->type != biff::kContinue && r->type != biff::kShrFmla &&
          r->type != biff::kArray && r->type != biff::kTable)
        pending_row_ = 0;
      cell(*r, records);
    }
  }
  throw_damaged(Damage::Cut, sheet_label(position_) + "在工作簿流末尾前没有结束");
}

}  // namespace

Sheet read_sheet(std::string_view stream, const WorkbookGlobals& globals, int position) {
  SheetReader reader(globals, position);
  reader.read(stream);
  return std::move(reader).finish();
}

}  // namespace zelmar
