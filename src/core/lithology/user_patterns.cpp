#include "core/lithology/user_patterns.h"

#include <system_error>

#include "core/base/path_text.h"
#include "core/exchange/output_interface.h"
#include "core/platform/places.h"

namespace zelmar {

std::filesystem::path user_patterns_path() { return platform::user_config_folder() / utf8_path("岩性花纹.txt"); }

PatternLibrary pattern_library(const std::filesystem::path& extra) {
  PatternLibrary library = PatternLibrary::builtin();
  std::error_code ec;
  if (const auto own = user_patterns_path(); std::filesystem::is_regular_file(own, ec)) library.add_file(own);
  if (!extra.empty()) library.add_file(extra);
  return library;
}

}  // namespace zelmar
