#include "support/wine.h"

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#endif

namespace zelmar::testing {

bool under_wine() {
#ifdef _WIN32
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

}  // namespace zelmar::testing
