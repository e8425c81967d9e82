#include <iostream>

#include "cli/cli.h"
#include "core/platform/program_arguments.h"
#include "core/workbook/isolation/load_workbook.h"

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  zelmar::platform::use_utf8_console();
  return zelmar::run_cli(zelmar::platform::program_arguments(argc, argv), std::cout, std::cerr);
}
