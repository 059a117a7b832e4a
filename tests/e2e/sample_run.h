#pragma once
// The sample configurations of configs/ in a run directory of their own, and font files
// for them: patterned bytes and PSF1 fonts.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace e2e {

// Bytes that differ from character to character, so that a character read or written at
// the wrong place shows.
inline std::string Pattern(size_t length, unsigned seed) {
  std::string bytes;
  for (size_t i = 0; i < length; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes += static_cast<char>(seed >> 16);
  }
  return bytes;
}

inline std::string Bytes(const std::vector<int>& values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// A PSF1 font: magic, mode, glyph height, then the glyphs and whatever follows them.
inline std::string Psf1(int mode, int height, const std::string& rest) {
  return Bytes({0x36, 0x04, mode, height}) + rest;
}

// A run directory holding the sample configurations.
struct SampleRun {
  fs::path work;
  std::string errors;
  explicit SampleRun(const std::string& name) : work(FreshDirectory(name)) {
    for (const char* config : {"rom_font.cfg", "psf1.cfg", "epson9pin.cfg"})
      fs::copy_file(fs::path(QUILLET_SOURCE_DIR) / "configs" / config, work / config);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(work / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadFile(work / name); }
  // Chooses the configuration on F7, types `keys`, and quits.
  int Run(const std::string& config, const std::string& keys) {
    Write("keys", "<F7>cf" + config + "\n" + keys + "<Esc><F9>y");
    return RunQuillet({"--keys", "keys", "--snapshot-dir", "screens", "--printer", "printer.out"},
                      work, errors);
  }
  bool ShowedLine(const std::string& text) const {
    for (const auto& entry : fs::directory_iterator(work / "screens"))
      if (ReadFile(entry.path()).find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace e2e
