#include "cli/cli.h"

namespace zelmar {

// registered once the preview subcommand lands
void add_preview_command(CLI::App&, CliContext&) {}

}  // namespace zelmar
