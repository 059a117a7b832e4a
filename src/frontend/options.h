#pragma once
// The command line: every option also has an environment variable of the same name
// (QUILLET_UI for --ui, QUILLET_KEYS for --keys, ...); the option wins.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/platform.h"

namespace frontend {

enum class Interface { Auto, Sdl, Terminal, Headless };

struct Options {
  Interface ui = Interface::Auto;
  std::string keysFile;
  std::string snapshotDirectory;
  std::string dumpScreen;
  std::string dumpPng;
  std::string adapter;  // empty: VGA
  bool mouse = false;
  uint32_t memory = platform::kDefaultMemoryBudget;
  std::string printer = platform::kDefaultPrinterTarget;
  std::string fontFile;  // the font named on the command line: FI at start
  uint32_t timeout = 0;  // seconds; 0: no time limit
  std::string codePage;  // empty: none
  bool help = false;
  bool version = false;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// Reads the arguments (without the program name) over the environment's values; one
// argument that is no option names the font file. False
// with a one-line message naming the option or variable when one is not valid.
bool ParseOptions(const std::vector<std::string>& arguments, const EnvironmentLookup& environment,
                  Options& options, std::string& error);

// The --help text.
std::string HelpText();

// The value of the long option arguments[i] named `name`: what follows its "=" (at
// `equals`, or npos), else the next argument, which i then steps over. False with the
// message when neither is there.
bool TakeOptionValue(const std::vector<std::string>& arguments, size_t& i, size_t equals,
                     const std::string& name, std::string& value, std::string& error);

}  // namespace frontend
