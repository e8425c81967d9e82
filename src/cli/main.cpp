#include <iostream>

#include "cli/cli.h"
#include "core/platform/program_arguments.h"

int main(int argc, char** argv) {
  zelmar::platform::use_utf8_console();
  return zelmar::run_cli(zelmar::platform::program_arguments(argc, argv), std::cout, std::cerr);
}
