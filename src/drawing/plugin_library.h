#pragma once

#include <filesystem>
#include <string>

namespace zelmar {

/// A library opened at run time (dlopen, LoadLibraryW). One file per system:
/// plugin_library_posix.cpp and plugin_library_windows.cpp.
class PluginLibrary {
 public:
  /// Opens the library; throws Error with the system's reason.
  explicit PluginLibrary(const std::filesystem::path& file);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  /// The address of an exported function; throws Error when the library has none of that name.
  void* symbol(const char* name) const;

  /// The file name of a library built as `target` ("libzelmar_pictures.so", "zelmar_pictures.dll").
  static std::string file_name(const std::string& target);
  /// The folder of the running program; empty when the system does not say.
  static std::filesystem::path program_folder();

 private:
  std::filesystem::path file_;
  void* handle_ = nullptr;
};

}  // namespace zelmar
