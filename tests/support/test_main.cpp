// The tests' main: every test program is also a workbook reader, since the commands it runs
// start their own executable again to read a workbook.
#include <gtest/gtest.h>

#include "core/workbook/isolation/load_workbook.h"

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
