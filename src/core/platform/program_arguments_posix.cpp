#ifndef _WIN32

#include "core/platform/program_arguments.h"

namespace zelmar::platform {

std::vector<std::string> program_arguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

void use_utf8_console() {}

}  // namespace zelmar::platform

#endif
