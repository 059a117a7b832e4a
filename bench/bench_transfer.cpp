// Loading and saving a whole font through a configuration script: 256 characters of
// 64 x 64 dots (512 dot bytes each, 131,072 in all), read and written with G.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "program.h"
#include "script/compaction.h"
#include "script/configuration_file.h"
#include "script/sections.h"
#include "transfer/font_streams.h"
#include "transfer/load_screen.h"
#include "transfer/save_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kConfiguration =
    "N,\"Bench 64x64\"; A:CW=64; A:CH=64; A:DF=1; E;\n"
    "KI; A:KK=0; L1; C,KK; G; A:KK=KK+1; J1,KK,LT,256; EI; KT; ET;\n"
    "KO; A:KK=0; L2; C,KK; G; A:KK=KK+1; J2,KK,LT,256; EO; KZ; EZ;\n";
constexpr size_t kFontBytes = 256 * 512;

struct Bench {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Program& p = *program;
  fs::path directory;

  Bench() {
    std::string pattern = (fs::temp_directory_path() / "quillet-bench-XXXXXX").string();
    directory = ::mkdtemp(pattern.data());
    script::InstallDefaultScript(p);
    script::PrepareConfiguration(p);
    // The configuration, compacted into a block of its own as a loaded one is.
    uint8_t* block = platform::AllocateBlock(p.platform.memory, kConfiguration.size() + 1);
    std::memcpy(block, kConfiguration.data(), kConfiguration.size());
    block[kConfiguration.size()] = '.';
    p.script.ScriptBuffer = block;
    p.script.ScriptSize =
        script::CompactScript(block, static_cast<uint16_t>(kConfiguration.size() + 1));
    p.script.ConfigurationLoaded = true;
    script::PrepareConfiguration(p);
    std::string font(kFontBytes, '\0');
    for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<char>(i * 7 + i / 512);
    std::ofstream((directory / "font.dat").string(), std::ios::binary) << font;
    p.shell.InputFileName = (directory / "font.dat").string();
    p.shell.OutputFileName = (directory / "out.dat").string();
  }
  ~Bench() { fs::remove_all(directory); }
  void Load() {
    if (!transfer::OpenInputForItem(p)) std::abort();
    transfer::RunLoadItem(p, 1);
  }
};

void LoadWholeFont(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.Load();
  // The last character holds the file's last 512 bytes.
  const uint8_t* last = b.p.font.current.DotData;
  const auto lastByte = static_cast<uint8_t>((kFontBytes - 1) * 7 + 255);
  if (b.p.font.current.CurrentCode != 255 || last == nullptr || last[511] != lastByte) std::abort();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFontBytes));
}
BENCHMARK(LoadWholeFont)->Unit(benchmark::kMillisecond);

void SaveWholeFont(benchmark::State& state) {
  Bench b;
  b.Load();
  for (auto _ : state) {
    if (!transfer::SaveWithItem(b.p, 1)) std::abort();
  }
  if (fs::file_size(b.directory / "out.dat") != kFontBytes) std::abort();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFontBytes));
}
BENCHMARK(SaveWholeFont)->Unit(benchmark::kMillisecond);

}  // namespace
