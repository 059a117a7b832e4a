// Arbitrary bytes as a whole configuration: prepared, then each of its sections run over
// an arbitrary input stream, many times with a fixed seed. Every script is held in a
// block of exactly its size, so the sanitizers report any access outside it. A run is
// bounded by an Esc that arrives after a number of statements.
#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "loaded_script.h"
#include "script/compaction.h"
#include "script/section_runner.h"
#include "script/sections.h"
#include "support/bounded_keys.h"
#include "transfer/font_streams.h"

namespace {

using namespace testing_support;

constexpr int kStatementsPerRun = 300;

void RunEverySection(Program& p, BoundedKeys& keys) {
  script::SectionHooks input;
  input.StreamPosition = transfer::InputPosition;
  script::SectionHooks output;
  output.kind = script::SectionKind::Output;
  auto run = [&](uint16_t start, uint8_t L1, uint8_t L2, const script::SectionHooks& hooks) {
    keys.Restart(p.platform);
    transfer::SeekInput(p, 0);
    p.script.ScriptCursor = start;
    script::RunSection(p, L1, L2, hooks);
  };
  for (const script::SectionEntry& e : p.script.InputSections)
    if (e.enabled) run(e.start, e.L1, e.L2, input);
  for (const script::SectionEntry& e : p.script.OutputSections)
    if (e.enabled) run(e.start, e.L1, e.L2, output);
  output.kind = script::SectionKind::Print;
  run(p.script.LabelTable[0], 'P', ';', output);
}

TEST(ScriptFuzz, ArbitraryScriptsStayInsideTheirBuffers) {
  constexpr std::string_view kAlphabet =
      ";;;;,,::==\"\"\"..NEEKKIIOOTSZCPLL0123456789#$AAXTBDHIQSUWYJGMVR+-*/<>@&%^?()$CWCHXXKKDFGTLT";
  std::mt19937 random(19890417);
  std::uniform_int_distribution<int> length(0, 160);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kAlphabet.size()) + 9);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> percent(0, 99);
  ScratchDirectory dir;
  for (int round = 0; round < 4000; ++round) {
    std::string text = percent(random) < 80 ? "N,\"F\";" : "";
    const int size = length(random);
    for (int i = 0; i < size; ++i) {
      const int k = pick(random);
      text += k < static_cast<int>(kAlphabet.size()) ? kAlphabet[k] : static_cast<char>(anyByte(random));
    }
    if (percent(random) < 50) {
      text += "\n";
      std::vector<uint8_t> bytes(text.begin(), text.end());
      text.assign(bytes.begin(), bytes.begin() + script::CompactScript(bytes.data(), static_cast<uint16_t>(bytes.size())));
    } else {
      text += ".";
    }
    std::vector<uint8_t> input(static_cast<size_t>(length(random)) + 1);
    for (uint8_t& b : input) b = static_cast<uint8_t>(percent(random) < 50 ? anyByte(random) : kAlphabet[static_cast<size_t>(pick(random)) % kAlphabet.size()]);

    BoundedKeys keys(kStatementsPerRun);
    auto p = std::make_unique<Program>();
    p->platform.frontend = &keys;
    p->script.TraceMode = percent(random) < 10;
    // Now and then the input is read through a window of a few bytes, so that reads and
    // steps back cross window boundaries.
    if (percent(random) < 30) {
      const uint32_t window = static_cast<uint32_t>(percent(random) % 16) + 1;
      p->platform.memory.budget = (static_cast<uint32_t>(input.size()) + 16000 + window + 15) / 16 * 16;
    }
    OpenInput(*p, dir, input);
    ASSERT_EQ(p->transfer.input.InputStatus, 0) << round;
    p->platform.memory.budget = platform::kDefaultMemoryBudget;
    UseScript(*p, text);
    script::PrepareConfiguration(*p);
    if (percent(random) < 10) p->platform.memory.budget = p->platform.memory.inUse + 64;
    RunEverySection(*p, keys);
    transfer::CloseFontInput(*p);
    ASSERT_LE(p->script.ScriptCursor, p->script.ScriptSize) << round;
  }
}

}  // namespace
