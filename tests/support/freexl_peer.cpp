#include <freexl.h>

#include "core/base/error.h"
#include "core/workbook/workbook_messages.h"
#include "support/freexl_peer.h"

namespace zelmar::testing {
namespace {

class Handle {
 public:
  ~Handle() {
    if (h_) freexl_close(h_);
  }
  const void* h_ = nullptr;
};

}  // namespace

Workbook read_xls_freexl(const std::filesystem::path& path, const std::string& shown) {
  Handle handle;
  const int rc = freexl_open(path.c_str(), &handle.h_);
  if (rc != FREEXL_OK)
    throw Error(open_failure_message(shown, rc == FREEXL_INSUFFICIENT_MEMORY ? "内存不足"
                                            : "不是 Excel 97-2003 工作簿（.xls），或文件已损坏"));
  unsigned int count = 0;
  if (freexl_get_info(handle.h_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
    throw Error(open_failure_message(shown, "工作表无法读取"));
  std::vector<Sheet> sheets;
  for (unsigned int s = 0; s < count; ++s) {
    const char* name = nullptr;
    freexl_get_worksheet_name(handle.h_, static_cast<unsigned short>(s), &name);
    SheetBuilder sheet(name ? name : "");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle.h_, static_cast<unsigned short>(s)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle.h_, &rows, &columns) != FREEXL_OK)
      throw Error(open_failure_message(shown, sheet_label(static_cast<int>(s) + 1) + "无法读取"));
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle.h_, r, c, &v) != FREEXL_OK)
          throw Error("无法读取钻孔工作簿 " + shown + "：" + sheet_label(static_cast<int>(s) + 1) + "，第" +
                      std::to_string(r + 1) + "行，" + column_letter(c + 1) + "列");
        const char* text = v.value.text_value ? v.value.text_value : "";
        CellValue cell;
        switch (v.type) {
          case FREEXL_CELL_INT: cell = CellValue::number(v.value.int_value); break;
          case FREEXL_CELL_DOUBLE: cell = CellValue::number(v.value.double_value); break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: cell = CellValue::text(text); break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME: cell = CellValue::date(text); break;
          default: break;
        }
        sheet.add(static_cast<int>(r) + 1, c + 1, cell);
      }
    }
    sheets.push_back(std::move(sheet).finish());
  }
  return Workbook(shown, std::move(sheets));
}

}  // namespace zelmar::testing
