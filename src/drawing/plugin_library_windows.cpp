#include <windows.h>

#include <vector>

#include "core/base/error.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "drawing/plugin_library.h"

namespace zelmar {

PluginLibrary::PluginLibrary(const std::filesystem::path& file) : file_(file) {
  handle_ = reinterpret_cast<void*>(LoadLibraryW(file.c_str()));
  if (!handle_) throw Error("无法载入 " + path_utf8(file) + "：错误代码 " + std::to_string(GetLastError()));
}

PluginLibrary::~PluginLibrary() {
  if (handle_) FreeLibrary(reinterpret_cast<HMODULE>(handle_));
}

void* PluginLibrary::symbol(const char* name) const {
  void* address = reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
  if (!address) throw Error(path_utf8(file_) + " 中没有 " + name + "，不是本程序的组件");
  return address;
}

std::string PluginLibrary::file_name(const std::string& target) { return target + ".dll"; }

std::filesystem::path PluginLibrary::program_folder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), n)).parent_path();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace zelmar
