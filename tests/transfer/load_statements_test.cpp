#include "transfer/load_statements.h"

#include <gtest/gtest.h>

#include <numeric>

#include "font/character_store.h"
#include "font/font_fixture.h"
#include "platform/console.h"
#include "transfer/transfer_fixture.h"

namespace {

using transfer_testing::Bytes;
using transfer_testing::BytesOf;

struct LoadStatements : transfer_testing::TransferFixture {
  // Runs the one statement at the start of the script on the input bytes.
  void Run(std::string_view statement, const Bytes& input, void (*handler)(Program&)) {
    LoadScript(statement);
    OpenInput(input);
    handler(p);
  }
};

struct ReadCase {
  std::string statement;
  Bytes input;
  Bytes stored;        // the first bytes of the character afterwards
  int32_t dc;          // DC afterwards
  int32_t nextByte;    // the input position afterwards, -1 when not checked
  uint16_t at = 0;     // where the bytes compared begin
};

TEST_F(LoadStatements, GetCharacterDataReadsEachMode) {
  Bytes counting(40);
  std::iota(counting.begin(), counting.end(), uint8_t{1});
  const ReadCase cases[] = {
      {"G;", counting, Bytes(counting.begin(), counting.begin() + 32), 32, 32},
      {"G,30,8;", counting, {0, 1, 2}, 32, 2, 29},  // start 30: only two bytes fit
      {"G,2,3;", counting, {0, 0, 1, 2, 3, 0}, 5, 3},
      {"GH,0,4;", BytesOf("4a 5 ff00\r\n"), {0x4A, 0x50, 0xFF, 0x00, 0}, 4, -1},
      {"GH;", BytesOf("0f\r\n"), {0x0F, 0}, 32, 4},  // reads up to the end
      {"GD;", BytesOf("12,34, 255,256\r\n"), {12, 34, 255, 0, 0}, 32, 15},
      // The last value of a file without a separator after it.
      {"GH;", BytesOf("01 02 03 04"), {1, 2, 3, 4, 0}, 32, 11},
      {"GH;", BytesOf("0F A0 3"), {0x0F, 0xA0, 0x30, 0}, 32, 7},
      {"GD;", BytesOf("12,34"), {12, 34, 0}, 32, 5},
      {"GB;", BytesOf("0000000110"), {1, 0x80, 0}, 32, 10},
      {"GC,0,2;", BytesOf("7,8,9\r\n"), {7, 8, 0}, 2, 3},
      {"GB,0,2;", BytesOf("0000111110100000\r\n"), {0x0F, 0xA0, 0}, 2, 16},
      // A separator completes a begun byte; between bytes it is skipped.
      {"GB,0,3;", BytesOf("101x01\r\n"), {0xA0, 0x40, 0, 0}, 3, 8},
      {"GB;", BytesOf("00001111 10100000,\r\n11111111"), {0x0F, 0xA0, 0xFF, 0}, 32, 28},
      {"GS,0,4;", {1, 2, 3, 4}, {2, 1, 4, 3}, 4, 4},
      {"GS,0,3;", {1, 2, 3, 4}, {2, 1, 3, 0}, 3, 3},
      {"GF,0,1;", {1}, {0x80, 0}, 1, 1},
      {"GSF,0,2;", {1, 0x0F}, {0xF0, 0x80}, 2, 2},
      {"GX,40;", counting, {0}, 40, 0},  // other letters are ignored; nothing fits
  };
  for (const ReadCase& c : cases) {
    p.transfer.run = {};
    Run(c.statement, c.input, transfer::GetCharacterData);
    const Bytes dots = DotBytes();
    const auto from = dots.begin() + c.at;
    EXPECT_EQ(Bytes(from, from + static_cast<long>(c.stored.size())), c.stored)
        << c.statement;
    EXPECT_EQ(Parameter("DC"), c.dc) << c.statement;
    EXPECT_EQ(p.font.current.DC, c.dc) << c.statement;
    if (c.nextByte >= 0) {
      EXPECT_EQ(transfer::InputPosition(p), c.nextByte) << c.statement;
    }
    EXPECT_EQ(p.script.ScriptBuffer[p.script.ScriptCursor], ';') << c.statement;
    transfer::CloseFontInput(p);
  }
}

TEST_F(LoadStatements, BeginCharacterReplacesOnceAndThenContinues) {
  SetParameter("CW", 8);
  SetParameter("CH", 2);
  script::CaptureParameters(p);  // the current character stays 16 x 16 at code 0
  LoadScript("C,65;GN,0,1;GN,1,1;C;G,0,0;");
  OpenInput({0xAA, 0xBB, 0xCC});
  SetParameter("CW", 8);
  SetParameter("CH", 2);
  transfer::BeginCharacter(p);
  EXPECT_EQ(p.font.current.CurrentCode, 65);
  EXPECT_EQ(p.font.current.CW, 8);
  EXPECT_EQ(Parameter("DL"), 2);
  EXPECT_EQ(Parameter("EE"), 0);
  ++p.script.ScriptCursor;
  transfer::GetCharacterData(p);
  ++p.script.ScriptCursor;
  transfer::GetCharacterData(p);
  EXPECT_EQ(DotBytes(), (Bytes{0xAA, 0xBB}));
  // A second C for the code in this load keeps what was read.
  ++p.script.ScriptCursor;
  transfer::BeginCharacter(p);
  ++p.script.ScriptCursor;
  transfer::GetCharacterData(p);
  EXPECT_EQ(DotBytes(), (Bytes{0xAA, 0xBB}));
  EXPECT_EQ(Parameter("DC"), 0);
  EXPECT_TRUE(p.transfer.run.LoadedThisLoad[65]);
  // A new load replaces the character with a blank one.
  p.transfer.run = {};
  LoadScript("C;");
  transfer::BeginCharacter(p);
  EXPECT_EQ(DotBytes(), (Bytes{0, 0}));
}

TEST_F(LoadStatements, CharacterThatDoesNotFitEndsTheRun) {
  ASSERT_TRUE(font_testing::MakeBlank(p, 66, {}, 16, 16));
  ASSERT_TRUE(font_testing::MakeBlank(p, 70, {}, 16, 16));
  Keys("\r");
  LoadScript("C,66;G;.");
  SetParameter("CW", 4000);
  SetParameter("CH", 200);
  transfer::BeginCharacter(p);
  EXPECT_EQ(p.script.ScriptCursor, script.size() - 1);
  EXPECT_FALSE(p.transfer.run.LoadedThisLoad[66]);
  std::string screen;
  for (int row = 1; row <= 3; ++row) screen += platform::RowText(p.platform.console, row);
  EXPECT_NE(screen.find("m06: Value too large or not enough memory."), std::string::npos);
  // The code's old character is gone; the first one left is current.
  EXPECT_EQ(p.font.store.slots[66].record, nullptr);
  EXPECT_EQ(p.font.current.CurrentCode, 70);
}

}  // namespace
