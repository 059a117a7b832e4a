#pragma once
// The window front-end is a module of its own (a shared library linked with SDL2), so
// that the program itself starts without SDL and its libraries; it is loaded only when
// the window is used. This is the contract between the two.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace frontend {

inline constexpr char kWindowModuleFile[] = "libquillet-sdl.so";
// Where the module is looked for, relative to the directory of the program's binary:
// beside it in the build tree, then the installed library directory.
inline constexpr const char* kWindowModuleDirectories[] = {".", "../lib/quillet"};
inline constexpr char kWindowEntryPoint[] = "QuilletCreateWindowFrontend";

// The module's entry point: starts SDL and opens the window. Null when that fails, with
// a one-line reason (no line feed) written to `error`, at most errorSize bytes.
using CreateWindowFrontend = platform::Frontend* (*)(char* error, size_t errorSize);

// Loads the module and opens the window; null with the reason in one line when the
// module, SDL or a display is missing.
std::unique_ptr<platform::Frontend> OpenWindowFrontend(std::string& error);

}  // namespace frontend
