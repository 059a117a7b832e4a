#pragma once
// The text screen as a UTF-8 text file: the 25 rows with CP437 shown as Unicode,
// trailing blanks trimmed, each row ended by a line feed. Snapshots, screen dumps and
// the end-to-end tests' expected screens all use this form.
#include <string>

#include "platform/console.h"

namespace platform {

std::string ScreenText(const TextConsole& c);
// Writes ScreenText to the file; false when the file cannot be written.
bool WriteScreenText(const TextConsole& c, const std::string& path);
// Writes the text to the file as it is; false when the file cannot be written.
bool WriteTextFile(const std::string& text, const std::string& path);

}  // namespace platform
