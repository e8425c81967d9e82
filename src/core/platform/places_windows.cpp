#ifdef _WIN32

#include <cstdlib>

#include "core/platform/places.h"

namespace zelmar::platform {
namespace fs = std::filesystem;

fs::path scratch_folder() { return fs::path(L"D:\\temp"); }

// the wide variable: a user folder named in Chinese is not in the process's code page
fs::path user_config_folder() {
  const wchar_t* appdata = _wgetenv(L"APPDATA");
  return fs::path(appdata && *appdata ? appdata : L".") / L"Zelmar";
}

}  // namespace zelmar::platform

#endif
