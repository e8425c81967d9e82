#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/test_data.h"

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

}  // namespace zelmar::testing
