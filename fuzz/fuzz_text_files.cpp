// libFuzzer target: the input is a character text file, loaded as each of the three
// kinds (a matrix of 1's and 0's, of X's and blanks, hexadecimal) into a current
// character whose width, height and data format come from the first three bytes. Each
// load is followed by a save of the same kind, and a load of that file into cleared dot
// data must give back the same dots (or dot bytes).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "font/dots.h"
#include "program.h"
#include "script/configuration_file.h"
#include "script/sections.h"
#include "shell/initialise.h"
#include "support/bounded_keys.h"
#include "support/scratch_directory.h"
#include "transfer/data_operands.h"
#include "transfer/load_screen.h"
#include "transfer/save_screen.h"
#include "transfer/text_files.h"

namespace {

// One scratch directory for the process, the current directory of every run.
testing_support::ScratchDirectory scratch("quillet-fuzz-");

void Check(bool holds) {
  if (!holds) std::abort();
}

bool Load(Program& p, uint8_t item, const std::string& name) {
  p.shell.InputFileName = name;
  if (!transfer::OpenInputForItem(p)) return false;
  transfer::RunLoadItem(p, item);
  Check(p.transfer.input.buffer == nullptr);
  return true;
}

// Every dot of the current character's geometry.
std::vector<bool> Dots(const Program& p) {
  std::vector<bool> dots;
  for (uint16_t y = 0; y < p.font.current.CH; ++y)
    for (uint16_t x = 0; x < p.font.current.CW; ++x) dots.push_back(font::GetDot(p, x, y));
  return dots;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::current_path(scratch.path);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 20000) return 0;
  const std::string geometry = "N,\"Text files\";A:CW=" + std::to_string(data[0]) +
                               ";A:CH=" + std::to_string(data[1]) +
                               ";A:DF=" + std::to_string(data[2] % 4) + ";E;\n";
  const std::vector<uint8_t> text(data + 3, data + size);

  std::filesystem::remove(scratch.File("quillet.qlc"));
  testing_support::BoundedKeys keys(100);
  auto owner = std::make_unique<Program>();
  Program& p = *owner;
  p.platform.frontend = &keys;
  shell::InitialiseProgram(p);
  p.shell.ConfigurationFileName = scratch.Write("geometry.txt", geometry);
  script::LoadConfigurationFile(p);
  script::PrepareConfiguration(p);
  const std::string input = scratch.Write("text.dat", text);
  p.shell.OutputFileName = scratch.File("saved.dat");
  for (uint8_t item : {transfer::kOnesAndZerosItem, transfer::kCrossesItem, transfer::kHexadecimalItem}) {
    keys.Restart(p.platform);
    if (!Load(p, item, input)) continue;
    font::CurrentCharacter& c = p.font.current;
    if (c.DotData == nullptr) continue;
    const std::vector<bool> dots = Dots(p);
    const std::vector<uint8_t> bytes(c.DotData, c.DotData + transfer::ReachableDotBytes(c));
    transfer::SaveWithItem(p, item);
    Check(p.transfer.output.buffer == nullptr);
    std::fill(c.DotData, c.DotData + c.DotCapacity, uint8_t{0});
    if (!Load(p, item, scratch.File("saved.dat"))) continue;
    if (item == transfer::kHexadecimalItem) {
      Check(std::equal(bytes.begin(), bytes.end(), c.DotData));
    } else {
      Check(Dots(p) == dots);
    }
  }
  return 0;
}
