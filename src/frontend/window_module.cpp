#include "frontend/window_module.h"

#include <dlfcn.h>

#include "platform/files.h"

namespace frontend {

std::unique_ptr<platform::Frontend> OpenWindowFrontend(std::string& error) {
  const std::string directory = platform::ProgramDirectory();
  void* module = nullptr;
  std::string loadError = "the window module " + std::string(kWindowModuleFile) + " is not installed";
  for (const char* place : kWindowModuleDirectories) {
    const std::string file = platform::NormalPath(directory + "/" + place + "/" + kWindowModuleFile);
    if (directory.empty() || !platform::NameExists(file)) continue;
    module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    // Found but not loadable: SDL2 or one of its libraries is missing.
    loadError = "cannot load the window module: " + std::string(::dlerror());
  }
  if (module == nullptr) {
    error = loadError;
    return nullptr;
  }
  // The module stays loaded until the program ends: SDL's exit handlers live in it.
  const auto create = reinterpret_cast<CreateWindowFrontend>(::dlsym(module, kWindowEntryPoint));
  if (create == nullptr) {
    error = "the window module " + std::string(kWindowModuleFile) + " has no entry point";
    return nullptr;
  }
  char reason[256] = "";
  std::unique_ptr<platform::Frontend> frontend(create(reason, sizeof reason));
  if (frontend == nullptr) error = reason;
  return frontend;
}

}  // namespace frontend
