#include "shell_fixture.h"

#include <fstream>
#include <iterator>

#include "core/exchange/output_folder.h"

namespace zelmar::gui::testing {

std::map<std::string, std::string> ShellTest::folder_files() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[path_utf8(entry.path().filename())] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

}  // namespace zelmar::gui::testing
