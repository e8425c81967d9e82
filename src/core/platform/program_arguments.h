#pragma once

#include <string>
#include <vector>

namespace zelmar::platform {

/// The program's arguments after its name, in UTF-8. On Windows they are taken from the wide
/// command line, since `argv` there holds them in the process code page, which may not have the
/// characters of a Chinese file name.
std::vector<std::string> program_arguments(int argc, char** argv);

/// Makes the console show the UTF-8 the program writes (Windows); nothing elsewhere.
void use_utf8_console();

}  // namespace zelmar::platform
