#pragma once

#include <freexl.h>

#include <cstddef>

/// The floor of the benchmarks' reading: FreeXL reads every cell of every sheet. The number of
/// cells that hold something, or -1 when FreeXL cannot open the file.
inline long long freexl_read_every_cell(const char* path) {
  const void* h = nullptr;
  if (freexl_open(path, &h) != FREEXL_OK) return -1;
  unsigned int sheets = 0;
  freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
  long long cells = 0;
  for (unsigned short s = 0; s < sheets; ++s) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    freexl_select_active_worksheet(h, s);
    freexl_worksheet_dimensions(h, &rows, &columns);
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK && v.type != FREEXL_CELL_NULL) ++cells;
      }
  }
  freexl_close(h);
  return cells;
}
