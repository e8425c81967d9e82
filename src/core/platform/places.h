#pragma once

#include <filesystem>

namespace zelmar::platform {

/// The folder of the fixed workbook and marker: D:\temp on Windows, $HOME/temp elsewhere.
std::filesystem::path scratch_folder();

/// The user's configuration folder: %APPDATA%\Zelmar on Windows, $XDG_CONFIG_HOME/zelmar or
/// $HOME/.config/zelmar elsewhere.
std::filesystem::path user_config_folder();

}  // namespace zelmar::platform
