#pragma once

#include <filesystem>

#include "core/lithology/pattern_library.h"

namespace zelmar {

/// The user's pattern file in the configuration folder: "岩性花纹.txt".
std::filesystem::path user_patterns_path();

/// The library a run draws with: the built-in patterns, those of the user's pattern file when
/// there is one, then those of `extra` (the command line's --patterns) when it is not empty.
/// Later patterns win over earlier ones of the same name. Either file, when it is there but no
/// regular file, is refused (Error) before it is read.
PatternLibrary pattern_library(const std::filesystem::path& extra);

/// What to do about a rock name no pattern fits: the library's nearest names and the user's
/// pattern file a line of which would add it. Empty for a name with a pattern.
std::string missing_pattern_advice(const PatternLibrary& library, std::string_view rock);

}  // namespace zelmar
