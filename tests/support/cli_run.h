#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace zelmar::testing {

/// What one in-process run of zelmar-cli gave.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

inline CliRun cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run_cli(args, out, err);
  return {status, out.str(), err.str()};
}

/// A workbook of the test data folder.
inline std::string data(const std::string& name) { return std::string(ZELMAR_TEST_DATA) + "/" + name; }

}  // namespace zelmar::testing
