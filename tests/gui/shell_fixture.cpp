/*
 * Collects the files in a test's temporary folder through the shared test data helper.
 */
#include "shell_fixture.h"

#include "core/exchange/output_folder.h"
#include "support/test_data.h"

namespace zelmar::gui::testing {

std::map<std::string, std::string> ShellTest::folder_files() const { return zelmar::testing::files_in(folder()); }

}  // namespace zelmar::gui::testing
