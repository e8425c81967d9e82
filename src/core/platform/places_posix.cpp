/*
 * Builds both folders from environment variables, without creating them or checking that they
 * exist.
 */
#ifndef _WIN32

#include <cstdlib>

#include "core/platform/places.h"

namespace zelmar::platform {
namespace fs = std::filesystem;
namespace {

fs::path home() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the current directory, giving ./temp.
  return fs::path(home && *home ? home : ".");
}

}  // namespace

fs::path scratch_folder() { return home() / "temp"; }

fs::path user_config_folder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "zelmar";
  return home() / ".config" / "zelmar";
}

}  // namespace zelmar::platform

#endif
