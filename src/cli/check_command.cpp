#include "cli/cli.h"

namespace zelmar {

// registered once the check subcommand lands
void add_check_command(CLI::App&, CliContext&) {}

}  // namespace zelmar
