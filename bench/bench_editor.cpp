// The design screen's editor loop under a key script: 10,000 pen moves in Write mode,
// each key delivered at a wait for input as in a scripted run, each move writing and
// drawing the dot it enters. Reported per key, on a 16 x 16 character and on the
// largest view (255 x 255 on VGA).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "design/design_screen.h"
#include "font/character_store.h"
#include "font/reshape.h"
#include "frontend/headless.h"
#include "program.h"
#include "shell/initialise.h"

namespace {

constexpr int kMoves = 10000;

// Write mode on, then rows of nine steps right and one down, then Esc.
std::string PenMoves() {
  std::string keys = "<Ins>";
  for (int i = 0; i < kMoves; ++i) keys += i % 10 == 9 ? "<Down>" : "<Right>";
  return keys + "<Esc>";
}

struct ScriptedEditor {
  std::unique_ptr<Program> p = std::make_unique<Program>();
  frontend::HeadlessFrontend headless;

  explicit ScriptedEditor(uint16_t side) {
    std::string error;
    frontend::ParseKeyScript(PenMoves(), headless.script, error);
    p->platform.adapterName = "VGA";
    shell::InitialiseProgram(*p);
    p->font.current.CW = p->font.current.CH = side;
    font::PrepareReshape(*p, font::ReshapeOp::ReshapeNone, 0);
    font::CreateBlankCharacter(*p);
    p->platform.frontend = &headless;
  }
};

void BM_PenMovesInWriteMode(benchmark::State& state) {
  ScriptedEditor editor(static_cast<uint16_t>(state.range(0)));
  Program& p = *editor.p;
  for (auto _ : state) {
    editor.headless.nextStep = 0;
    p.display.DesignScreenActive = true;
    design::OpenDesignScreen(p);
    design::RunDesignScreen(p);
    p.display.DesignScreenActive = false;
    benchmark::DoNotOptimize(p.platform.graphics.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * (kMoves + 2));
  state.counters["per_key"] = benchmark::Counter(
      static_cast<double>(state.iterations() * (kMoves + 2)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PenMovesInWriteMode)->Arg(16)->Arg(255)->Unit(benchmark::kMillisecond);

}  // namespace
