#include <freexl.h>

#include <system_error>

#include "core/column/drilling_workbook.h"
#include "core/error.h"
#include "core/exchange/output_folder.h"

namespace zelmar {
namespace fs = std::filesystem;

struct XlsWorkbook::Sheet {
  int rows = 0;
  int columns = 0;
  std::vector<CellValue> cells;  // row-major, rows x columns
  int last_row = 1;              // last non-empty cell of column B
  int used_rows = 1;             // last row with any non-empty cell
};

XlsWorkbook::XlsWorkbook(fs::path path) : path_(std::move(path)) {}
XlsWorkbook::~XlsWorkbook() = default;

std::string XlsWorkbook::name() const { return path_utf8(path_); }

namespace {

std::string open_failure(const fs::path& path, int rc) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (!fs::exists(path.parent_path(), ec)) return "文件夹 " + path_utf8(path.parent_path()) + " 不存在";
    return "文件不存在";
  }
  if (fs::is_directory(path, ec)) return "这是一个文件夹，不是工作簿";
  switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return "文件无法读取";
    case FREEXL_INSUFFICIENT_MEMORY: return "内存不足";
    default: return "不是 Excel 97-2003 工作簿（.xls），或文件已损坏";
  }
}

class Handle {
 public:
  ~Handle() {
    if (h_) freexl_close(h_);
  }
  const void* h_ = nullptr;
};

}  // namespace

void XlsWorkbook::openWorkbook() {
  sheets_.clear();
  const std::string shown = name();
  Handle handle;
  const int rc = freexl_open(path_.c_str(), &handle.h_);
  if (rc != FREEXL_OK) throw Error("无法打开钻孔工作簿 " + shown + "：" + open_failure(path_, rc));
  unsigned int count = 0;
  if (freexl_get_info(handle.h_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
    throw Error("无法打开钻孔工作簿 " + shown + "：工作表无法读取");
  for (unsigned int s = 0; s < count; ++s) {
    Sheet sheet;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle.h_, static_cast<unsigned short>(s)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle.h_, &rows, &columns) != FREEXL_OK)
      throw Error("无法打开钻孔工作簿 " + shown + "：" + sheet_label(static_cast<int>(s) + 1) + "无法读取");
    sheet.rows = static_cast<int>(rows);
    sheet.columns = columns;
    sheet.cells.resize(static_cast<std::size_t>(rows) * columns);
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle.h_, r, c, &v) != FREEXL_OK)
          throw Error("无法读取钻孔工作簿 " + shown + "：" + sheet_label(static_cast<int>(s) + 1) + "，第" +
                      std::to_string(r + 1) + "行，" + column_letter(c + 1) + "列");
        CellValue cell;
        switch (v.type) {
          case FREEXL_CELL_INT: cell = CellValue::number(v.value.int_value); break;
          case FREEXL_CELL_DOUBLE: cell = CellValue::number(v.value.double_value); break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: cell = CellValue::text(v.value.text_value ? v.value.text_value : ""); break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME: cell = CellValue::other(v.value.text_value ? v.value.text_value : ""); break;
          default: break;
        }
        if (!cell.is_empty()) {
          sheet.used_rows = static_cast<int>(r) + 1;
          if (c == 1) sheet.last_row = static_cast<int>(r) + 1;
        }
        sheet.cells[static_cast<std::size_t>(r) * columns + c] = std::move(cell);
      }
    }
    sheets_.push_back(std::move(sheet));
  }
}

void XlsWorkbook::activateSheets(const std::vector<int>& sheets) {
  for (int s : sheets)
    if (s < 1 || s > static_cast<int>(sheets_.size()))
      throw Error("钻孔工作簿 " + name() + " 只有 " + std::to_string(sheets_.size()) + " 个工作表，缺少" +
                  sheet_label(s));
}

int XlsWorkbook::lastRow(int sheet) const { return sheets_.at(static_cast<std::size_t>(sheet - 1)).last_row; }

int XlsWorkbook::usedRows(int sheet) const { return sheets_.at(static_cast<std::size_t>(sheet - 1)).used_rows; }

CellValue XlsWorkbook::cellValue(int sheet, int row, int column) const {
  const Sheet& s = sheets_.at(static_cast<std::size_t>(sheet - 1));
  if (row < 1 || row > s.rows || column < 1 || column > s.columns) return {};
  return s.cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(s.columns) +
                 static_cast<std::size_t>(column - 1)];
}

}  // namespace zelmar
