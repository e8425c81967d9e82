// The floor of `check`: the same workbook read as the check reads it (in a reader process, by
// load_workbook), every cell of it looked at once, and nothing checked. No check of the
// workbook can take less.
//
//   check_floor WORKBOOK

#include <cstdio>
#include <exception>

#include "core/base/path_text.h"
#include "core/workbook/isolation/load_workbook.h"

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_floor WORKBOOK\n");
    return 2;
  }
  try {
    const zelmar::Workbook workbook = zelmar::load_workbook(zelmar::utf8_path(argv[1]));
    long long cells = 0;
    for (int s = 1; s <= workbook.sheet_count(); ++s) {
      const zelmar::Sheet& sheet = workbook.sheet(s);
      for (int row = 1; row <= sheet.used_rows(); ++row)
        for (const zelmar::Sheet::Entry& e : sheet.row(row)) cells += sheet.cell(row, e.column).is_empty() ? 0 : 1;
    }
    std::printf("%lld cells\n", cells);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
