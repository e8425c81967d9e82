#include "core/lithology/user_patterns.h"

#include <system_error>

#include "core/base/path_text.h"
#include "core/exchange/output_interface.h"
#include "core/platform/places.h"

namespace zelmar {

std::filesystem::path user_patterns_path() { return platform::user_config_folder() / utf8_path("岩性花纹.txt"); }

PatternLibrary pattern_library(const std::filesystem::path& extra) {
  PatternLibrary library = PatternLibrary::builtin();
  // the user's own file when there is one: a FIFO or a folder of its name is refused, not passed over
  std::error_code ec;
  const auto own = user_patterns_path();
  if (const auto type = std::filesystem::symlink_status(own, ec).type();
      type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none)
    library.add_file(own);
  if (!extra.empty()) library.add_file(extra);
  return library;
}

std::string missing_pattern_advice(const PatternLibrary& library, std::string_view rock) {
  if (library.match(rock)) return {};
  std::string advice;
  const std::vector<std::string> near = library.nearest(rock, 3);
  for (std::size_t i = 0; i < near.size(); ++i) advice += (i ? "、" : "相近的有：") + near[i];
  if (!advice.empty()) advice += "；";
  return advice + "要为它画花纹，在 " + path_utf8(user_patterns_path()) +
         " 中加一行：名称、花纹宽、花纹高、线段（制表符分隔）";
}

}  // namespace zelmar
