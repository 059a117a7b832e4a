#include "platform/screen_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace platform {

std::string ScreenText(const TextConsole& c) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= kScreenColumns; ++column)
      AppendUtf8(line, Cp437ToUnicode(CellAt(c, column, row).character));
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

bool WriteScreenText(const TextConsole& c, const std::string& path) {
  return WriteTextFile(ScreenText(c), path);
}

bool WriteTextFile(const std::string& text, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace platform
