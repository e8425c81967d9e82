#include <dlfcn.h>

#include <system_error>

#include "core/base/error.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "drawing/plugin_library.h"

namespace zelmar {

PluginLibrary::PluginLibrary(const std::filesystem::path& file) : file_(file) {
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    throw Error("无法载入 " + path_utf8(file) + (reason ? std::string("：") + reason : std::string()));
  }
}

PluginLibrary::~PluginLibrary() {
  if (handle_) dlclose(handle_);
}

void* PluginLibrary::symbol(const char* name) const {
  void* address = dlsym(handle_, name);
  if (!address) throw Error(path_utf8(file_) + " 中没有 " + name + "，不是本程序的组件");
  return address;
}

std::string PluginLibrary::file_name(const std::string& target) { return "lib" + target + ".so"; }

std::filesystem::path PluginLibrary::program_folder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace zelmar
