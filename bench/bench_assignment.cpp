// Assignments as a section runs them once per character: an A statement to a user
// variable behind the built-in names, to a built-in name, and a loop of a section
// (assignments, a conditional jump and the runner's steps between statements).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "program.h"
#include "script/compaction.h"
#include "script/configuration_file.h"
#include "script/parameter_table.h"
#include "script/section_runner.h"
#include "script/sections.h"
#include "script/statements.h"

namespace {

// A program with the compacted script prepared, as after choosing a configuration. Fifteen
// user variables come first, so that the one a statement assigns sits in slot 60.
struct Bench {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Program& p = *program;

  explicit Bench(std::string_view body) {
    std::string text = "N,\"Bench\";";
    for (char c = 'A'; c < 'P'; ++c) text += std::string("A:U") + c + "=1;";
    text += "E;KI;" + std::string(body) + "EI;";
    script::InstallDefaultScript(p);
    script::PrepareConfiguration(p);
    uint8_t* block = platform::AllocateBlock(p.platform.memory, static_cast<uint32_t>(text.size() + 1));
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = '.';
    p.script.ScriptBuffer = block;
    p.script.ScriptSize = script::CompactScript(block, static_cast<uint16_t>(text.size() + 1));
    p.script.ConfigurationLoaded = true;
    script::PrepareConfiguration(p);
  }
  // The first statement of the KI section.
  void ExecuteFirst() {
    p.script.ScriptCursor = static_cast<uint16_t>(p.script.InputSections[2].start + 1);
    script::ExecuteValueStatement(p);
  }
};

void AssignUserVariable(benchmark::State& state) {
  Bench b("A:XX=XX+1;");
  for (auto _ : state) b.ExecuteFirst();
  benchmark::DoNotOptimize(b.p.table.numeric[60].value);
}
BENCHMARK(AssignUserVariable);

void AssignBuiltIn(benchmark::State& state) {
  Bench b("A:EE=CC+1;");
  for (auto _ : state) b.ExecuteFirst();
}
BENCHMARK(AssignBuiltIn);

// 1,000 passes of three statements and a jump, run by the section runner.
void SectionLoop(benchmark::State& state) {
  Bench b("A:KK=0;L1;A:XX=KK*2;A:YY=XX+KK;A:KK=KK+1;J1,KK,LT,1000;");
  constexpr script::SectionHooks kHooks{};
  const script::SectionEntry& item = b.p.script.InputSections[2];
  for (auto _ : state) {
    b.p.script.ScriptCursor = item.start;
    if (script::RunSection(b.p, item.L1, item.L2, kHooks) != script::RunEnd::EndStatement)
      state.SkipWithError("the section did not end at EI");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4000));
}
BENCHMARK(SectionLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
