#include <iostream>

#include "cli/cli.h"
#include "core/workbook/isolation/load_workbook.h"

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  return zelmar::run_cli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
