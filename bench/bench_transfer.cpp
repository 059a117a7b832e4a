// Loading and saving a whole font through a configuration script: 256 characters of
// 64 x 64 dots (512 dot bytes each, 131,072 in all), read and written with G; and a PSF1
// console font of 8 x 16 glyphs read and written as BDF text by the configuration that
// bench/whole_runs.sh uses (some 24,000 statements for the save), and by the sample
// configurations (configs/psf1.cfg to load, configs/bdf.cfg to save); and a PSF2 font
// of 65,536 glyphs of 16 x 16 with a Unicode table, through configs/psf2.cfg.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string LargeFont() {
  std::string font(kFontBytes, '\0');
  for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<char>(i * 7 + i / 512);
  return font;
}

// A PSF1 font of 256 glyphs of 16 rows.
std::string Psf1Font() {
  std::string font("\x36\x04\x00\x10", 4);
  for (size_t i = 0; i < 256 * 16; ++i) font += static_cast<char>(i * 13 + i / 16);
  return font;
}

// A PSF2 font of 65,536 glyphs of 16 x 16 dots, glyph n mapped to U+n (the surrogates
// U+D800 to U+DFFF, which UTF-8 cannot hold, to nothing).
std::string LargePsf2Font() {
  std::string font("\x72\xB5\x4A\x86", 4);
  for (uint32_t value : {0u, 32u, 1u, 65536u, 32u, 16u, 16u}) {
    for (int i = 0; i < 4; ++i) font += static_cast<char>(value >> (8 * i));
  }
  for (uint32_t i = 0; i < 65536u * 32; ++i) font += static_cast<char>(i * 13 + i / 32);
  for (uint32_t n = 0; n < 65536; ++n) {
    if (n < 0x80) {
      font += static_cast<char>(n);
    } else if (n < 0x800) {
      font += static_cast<char>(0xC0 | n >> 6);
      font += static_cast<char>(0x80 | (n & 0x3F));
    } else if (n < 0xD800 || n > 0xDFFF) {
      font += static_cast<char>(0xE0 | n >> 12);
      font += static_cast<char>(0x80 | (n >> 6 & 0x3F));
      font += static_cast<char>(0x80 | (n & 0x3F));
    }
    font += '\xFF';
  }
  return font;
}

struct Bench {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Program& p = *program;
  fs::path directory;

  Bench(std::string_view configuration, const std::string& font) {
    std::string pattern = (fs::temp_directory_path() / "quillet-bench-XXXXXX").string();
    directory = ::mkdtemp(pattern.data());
    script::InstallDefaultScript(p);
    script::PrepareConfiguration(p);
    UseConfiguration(configuration);
    std::ofstream((directory / "font.dat").string(), std::ios::binary) << font;
    p.shell.InputFileName = (directory / "font.dat").string();
    p.shell.OutputFileName = (directory / "out.dat").string();
  }
  ~Bench() { fs::remove_all(directory); }
  // The configuration, compacted into a block of its own as a loaded one is, and prepared.
  void UseConfiguration(std::string_view configuration) {
    if (p.script.ConfigurationLoaded) platform::FreeBlock(p.platform.memory, p.script.ScriptBuffer, 0);
    const auto size = static_cast<uint32_t>(configuration.size() + 1);
    uint8_t* block = platform::AllocateBlock(p.platform.memory, size);
    std::memcpy(block, configuration.data(), configuration.size());
    block[configuration.size()] = '.';
    p.script.ScriptBuffer = block;
    p.script.ScriptSize = script::CompactScript(block, static_cast<uint16_t>(size));
    p.script.ConfigurationLoaded = true;
    script::PrepareConfiguration(p);
  }
  // A load as the load screen starts it, with no code begun yet.
  void Load() {
    p.transfer.run.LoadedThisLoad.reset();
    if (!transfer::OpenInputForItem(p)) std::abort();
    transfer::RunLoadItem(p, 1);
  }
};

void LoadWholeFont(benchmark::State& state) {
  Bench b(kConfiguration, LargeFont());
  for (auto _ : state) b.Load();
  // The last character holds the file's last 512 bytes.
  const uint8_t* last = b.p.font.current.DotData;
  const auto lastByte = static_cast<uint8_t>((kFontBytes - 1) * 7 + 255);
  if (b.p.font.current.CurrentCode != 255 || last == nullptr || last[511] != lastByte) std::abort();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFontBytes));
}
BENCHMARK(LoadWholeFont)->Unit(benchmark::kMillisecond);

void SaveWholeFont(benchmark::State& state) {
  Bench b(kConfiguration, LargeFont());
  b.Load();
  for (auto _ : state) {
    if (!transfer::SaveWithItem(b.p, 1)) std::abort();
  }
  if (fs::file_size(b.directory / "out.dat") != kFontBytes) std::abort();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFontBytes));
}
BENCHMARK(SaveWholeFont)->Unit(benchmark::kMillisecond);

const fs::path kBdfConfiguration = fs::path(QUILLET_SOURCE_DIR) / "bench/data/psf1_to_bdf.cfg";

void LoadPsf1Font(benchmark::State& state) {
  Bench b(ReadText(kBdfConfiguration), Psf1Font());
  for (auto _ : state) b.Load();
  if (b.p.font.current.CurrentCode != 255 || b.p.font.current.CH != 16) std::abort();
}
BENCHMARK(LoadPsf1Font)->Unit(benchmark::kMicrosecond);

void SaveBdfFont(benchmark::State& state) {
  Bench b(ReadText(kBdfConfiguration), Psf1Font());
  b.Load();
  for (auto _ : state) {
    if (!transfer::SaveWithItem(b.p, 1)) std::abort();
  }
  if (ReadText(b.directory / "out.dat").rfind("ENDFONT\n") == std::string::npos) std::abort();
}
BENCHMARK(SaveBdfFont)->Unit(benchmark::kMicrosecond);

// The same font saved by the sample BDF configuration, after a load by the PSF1 one.
void SaveBdfFontWithTheSampleConfiguration(benchmark::State& state) {
  const fs::path configs = fs::path(QUILLET_SOURCE_DIR) / "configs";
  Bench b(ReadText(configs / "psf1.cfg"), Psf1Font());
  b.Load();
  b.UseConfiguration(ReadText(configs / "bdf.cfg"));
  for (auto _ : state) {
    if (!transfer::SaveWithItem(b.p, 1)) std::abort();
  }
  if (ReadText(b.directory / "out.dat").rfind("ENDFONT\n") == std::string::npos) std::abort();
}
BENCHMARK(SaveBdfFontWithTheSampleConfiguration)->Unit(benchmark::kMicrosecond);

// 65,536 glyphs on 256 pages, with their mappings.
void LoadAndSave65536GlyphFont(benchmark::State& state) {
  const fs::path configs = fs::path(QUILLET_SOURCE_DIR) / "configs";
  const std::string font = LargePsf2Font();
  Bench b(ReadText(configs / "psf2.cfg"), font);
  for (auto _ : state) {
    b.Load();
    if (!transfer::SaveWithItem(b.p, 1)) std::abort();
  }
  if (ReadText(b.directory / "out.dat") != font) std::abort();
  state.counters["peak memory"] = static_cast<double>(b.p.platform.memory.peak);
}
BENCHMARK(LoadAndSave65536GlyphFont)->Unit(benchmark::kMillisecond);

}  // namespace
