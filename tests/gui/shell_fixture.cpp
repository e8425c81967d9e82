#include "shell_fixture.h"

#include "core/exchange/output_folder.h"
#include "support/expected_files.h"

namespace zelmar::gui::testing {

std::map<std::string, std::string> ShellTest::folder_files() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    if (entry.is_regular_file())
      files[path_utf8(entry.path().filename())] = zelmar::testing::file_bytes(entry.path());
  }
  return files;
}

}  // namespace zelmar::gui::testing
