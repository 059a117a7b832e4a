// Arbitrary configurations and font files through the real load, save and download
// runs: every input item with its end processing, every save item with its backup and
// append copy, and the print section, many times with a fixed seed. The script sits in
// a block of exactly its size, so the sanitizers report any access outside it; each
// run is bounded by an Esc that arrives after a number of statements.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "font/character_store.h"
#include "script/compaction.h"
#include "script/loaded_script.h"
#include "script/sections.h"
#include "support/every_transfer.h"

namespace {

using testing_support::BoundedKeys;
using testing_support::ScratchDirectory;

constexpr int kStatementsPerRun = 400;

// Whole statements of the load, save and print sections, with operands that reach the
// edges: codes past 255, starts and counts past DL, sizes that do not fit in memory.
constexpr std::string_view kStatements[] = {
    "C;", "C,65;", "C,CC+1;", "C,-1;", "G;", "GH;", "GD;", "GC,0,3;", "GB;", "GSF;",
    "GN,2,3;", "GHN,0,40000;", "G,30,8;", "G,65535,2;", "GB,1;", "P,0;", "P,3;",
    "P,-5;", "P,FS;", "P,2147483647;", "A:CW=8;", "A:CH=1;", "A:CW=64;", "A:CH=64;",
    "A:CW=4000;", "A:CH=300;", "A:CW=0;", "A:DF=2;", "A:DF=3;", "A:PW=9;", "A:YD=2;",
    "A:CC=0;", "A:CC=66;", "A:CC=CC+1;", "A:CC=-2147483648;", "A:DL=60000;",
    "EI;", "ET;", "ES;", "ESL;", "ESU;", "EI5,1,0;", "EI5,11;", "EO;", "EO5;", "EZ;",
    "EC;", "EP;", "KI;", "KT;", "KS;", "KI5,\"B\";", "KO;", "KZ;", "KC;", "KP;",
    "KO5,\"W\",A;", "KI7,\"M\";", "KO9,\"H\";", "L1;", "J1;", "J1,EE,EQ,0;",
    "J2,CC,LT,300;", "L2;", "Z1,3;", "R;", "U:NC;", "U:$1B,3;", "W:FP;", "WS:FS;",
    "I:DL;", "S:CC;", "H2:CW;", "HS9:1;", "B:DC;", "B20:7;", "D:-5,40;", "D:FP,4;",
    "Y:\"ESC\";", "Q:CW;", "#R:**,\"?\";", "X:5;", "T:1;", "V1,2;", "V9,9;",
};
constexpr std::string_view kNoise = ";;,,::==\"..0123456789CGPEKIOTSZHBDNFLJ$-+";

std::string RandomScript(std::mt19937& random) {
  std::uniform_int_distribution<int> pieces(0, 40), percent(0, 99), anyByte(0, 255);
  std::uniform_int_distribution<size_t> statement(0, std::size(kStatements) - 1);
  std::uniform_int_distribution<size_t> noise(0, kNoise.size() - 1);
  std::string text = percent(random) < 90 ? "N,\"F\";" : "";
  for (int i = pieces(random); i > 0; --i) {
    const int kind = percent(random);
    if (kind < 80) {
      text += kStatements[statement(random)];
    } else if (kind < 95) {
      text += kNoise[noise(random)];
    } else {
      text += static_cast<char>(anyByte(random));
    }
  }
  if (percent(random) < 50) {
    text += "\n";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    const uint16_t size = script::CompactScript(bytes.data(), static_cast<uint16_t>(bytes.size()));
    return std::string(bytes.begin(), bytes.begin() + size);
  }
  return text + ".";
}

std::vector<uint8_t> RandomFont(std::mt19937& random) {
  constexpr std::string_view kText = "0123456789abcdefABCDEF,, \r\nX01";
  std::uniform_int_distribution<int> length(0, 300), percent(0, 99), anyByte(0, 255);
  std::uniform_int_distribution<size_t> textChar(0, kText.size() - 1);
  std::vector<uint8_t> font(static_cast<size_t>(length(random)));
  const bool text = percent(random) < 50;
  for (uint8_t& b : font) b = static_cast<uint8_t>(text ? kText[textChar(random)] : anyByte(random));
  return font;
}

// The current character, when there is one, is a record filed in the store.
// Without one, the store is empty (or memory too short for a blank one).
void ExpectCurrentCharacterFiled(const Program& p, bool tight, int round) {
  const font::CurrentCharacter& c = p.font.current;
  if (c.record == nullptr) {
    bool any = false;
    for (const font::StoreSlot& slot : p.font.store.slots) any = any || slot.record != nullptr;
    EXPECT_TRUE(!any || tight) << round;
    return;
  }
  EXPECT_EQ(c.DotData, c.record + font::HeaderSize) << round;
  bool filed = false;
  for (const font::StoreSlot& slot : p.font.store.slots) filed = filed || slot.record == c.record;
  EXPECT_TRUE(filed) << round;
}

TEST(TransferFuzz, ArbitraryScriptsAndFontFilesLoadSaveAndPrintSafely) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> percent(0, 99);
  ScratchDirectory dir;
  for (int round = 0; round < 1500; ++round) {
    const std::string text = RandomScript(random);
    BoundedKeys keys(kStatementsPerRun);
    auto owner = std::make_unique<Program>();
    Program& p = *owner;
    p.platform.frontend = &keys;
    p.platform.printer.target = dir.File("printer.prn");
    p.shell.InputFileName = dir.Write("font.dat", RandomFont(random));
    p.shell.OutputFileName = dir.File(percent(random) < 50 ? "out.dat" : "out");
    testing_support::UseScript(p, text);
    script::PrepareConfiguration(p);
    const bool tight = percent(random) < 15;
    if (tight) p.platform.memory.budget = p.platform.memory.inUse + 256;

    testing_support::RunEveryTransfer(p, keys, [&] {
      EXPECT_LE(p.script.ScriptCursor, p.script.ScriptSize) << round;
      EXPECT_EQ(p.transfer.EmitTarget, transfer::ToFile) << round;
      ExpectCurrentCharacterFiled(p, tight, round);
    });
    ASSERT_FALSE(HasFailure()) << text;
  }
}

}  // namespace
