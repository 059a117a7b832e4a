#pragma once
// The shell's settings: the next main-menu selection, file names and code display.
#include <cstdint>
#include <string>

namespace shell {

struct ShellState {
  uint8_t PendingKey = 0;
  int8_t HD = 1;  // codes shown in hexadecimal (1) or decimal (0)
  std::string ConfigurationFileName = "quillet.qlc";
  std::string InputFileName;                   // FI
  std::string StartInputFileName;              // FI at start: the font named on the command line
  std::string OutputFileName = "quillet.out";  // FO
  uint16_t StartTextMode = 3;                  // the text mode in force at start
};

}  // namespace shell
