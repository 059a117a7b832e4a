#include "transfer/save_statements.h"

#include <chrono>
#include <gtest/gtest.h>

#include "font/font_fixture.h"
#include "transfer/transfer_fixture.h"

namespace {

using transfer_testing::Bytes;
using transfer_testing::BytesOf;

struct SaveStatements : transfer_testing::TransferFixture {
  // Runs the one statement at the start of the script and returns the bytes it wrote.
  Bytes Sent(std::string_view statement, void (*handler)(Program&)) {
    LoadScript(statement);
    OpenOutput();
    handler(p);
    return Output();
  }
};

TEST_F(SaveStatements, OutputDataStatementsSendTheirBytes) {
  const std::pair<std::string, Bytes> cases[] = {
      {"U:$1B;", {0x1B}},
      {"U:32,3;", BytesOf("   ")},
      {"U:0,0;", {}},
      {"U:321;", {0x41}},
      {"S:-1;", {0xFF}},
      {"W:CW;", {0x01, 0x2C}},
      {"WS:CW;", {0x2C, 0x01}},
      {"I:74565;", {0x23, 0x45}},
      {"IS:$1234;", {0x34, 0x12}},
      {"H:$1234;", BytesOf("1234")},
      {"HS:$1234;", BytesOf("3412")},
      {"H2:$1234;", BytesOf("34")},
      {"H2:65;", BytesOf("41")},
      {"H9:65;", BytesOf("0041")},
      {"B:$8001;", BytesOf("1000000000000001")},
      {"B12:$0FFF;", BytesOf("111111111111")},
      {"B8:5;", BytesOf("00000101")},
      {"BS8:1;", BytesOf("0000000100000000")},  // with S no count: 16 digits
      {"D:7,3;", BytesOf("  7")},
      {"D:-5,4;", BytesOf("  -5")},
      {"D:-2147483648;", BytesOf("-2147483648")},
      {"D:1,40;", BytesOf("           1")},  // the text holds at most 12 characters
      {"Y:\"ESC\";", BytesOf("ESC")},
      {"Q:NM;", BytesOf("ROMAN")},
      {"Q:CW;", {}},  // not a text variable
  };
  const uint8_t name[] = {5, 'R', 'O', 'M', 'A', 'N'};
  script::SetTextVariable(p, script::ToParameterName('N', 'M'), name);
  for (const auto& [statement, bytes] : cases) {
    SetParameter("CW", 300);
    EXPECT_EQ(Sent(statement, transfer::ExecuteOutputDataStatement), bytes) << statement;
    EXPECT_EQ(p.script.ScriptBuffer[p.script.ScriptCursor], ';') << statement;
  }
}

TEST_F(SaveStatements, TracingShowsTheValue) {
  p.script.TraceMode = true;
  Sent("U:65;", transfer::ExecuteOutputDataStatement);
  EXPECT_EQ(platform::RowText(p.platform.console, 1).substr(0, 26), " Value=65(dec) =0041(hex) ");
}

TEST_F(SaveStatements, PutCharacterDataSendsEachMode) {
  const std::pair<std::string, Bytes> cases[] = {
      {"G;", {0x0F, 0xA0, 0x01}},
      {"GH;", BytesOf("0FA001")},
      {"GC;", BytesOf("15,160,1")},
      {"GD;", BytesOf("15 160 1")},
      {"GB,0,2;", BytesOf("0000111110100000")},
      {"GS;", {0xA0, 0x0F, 0x01}},
      {"GF,2;", {0x80}},
      {"GSF,0,2;", {0x05, 0xF0}},
      {"G,1,9;", {0xA0, 0x01}},  // cut at DL
      {"G,3;", {}},
      {"GHN,1,1;", BytesOf("A0")},
  };
  ASSERT_TRUE(font_testing::MakeBlank(p, 65, {}, 8, 3));
  for (const auto& [statement, bytes] : cases) {
    const Bytes data = {0x0F, 0xA0, 0x01};
    std::copy(data.begin(), data.end(), p.font.current.DotData);
    EXPECT_EQ(Sent(statement, transfer::PutCharacterData), bytes) << statement;
    EXPECT_EQ(DotBytes(), data) << statement << ": the data is left as it was";
  }
}

// L: CH lines, line r what G with the other flags sends from start + r x n, n bytes (the
// count, or CW+7/8), each ended by a line feed. A character of format 2 holds fewer bytes
// than its rows would (its last line is short, the lines past DL empty); CW and CH are the
// parameters, as a loop of G statements would read them.
TEST_F(SaveStatements, PutCharacterDataInLines) {
  struct Case {
    const char* statement;
    uint8_t format;
    uint16_t width, height;
    int32_t widthParameter, heightParameter;  // the parameters when G runs
    Bytes sent;
  };
  const Case cases[] = {
      {"GHL;", 1, 12, 3, 12, 3, BytesOf("0FA0\n0123\n4567\n")},
      {"GL;", 1, 12, 3, 12, 3, {0x0F, 0xA0, 10, 0x01, 0x23, 10, 0x45, 0x67, 10}},
      {"GBL,1,1;", 1, 12, 3, 12, 3, BytesOf("10100000\n00000001\n00100011\n")},
      {"GHSL;", 1, 12, 3, 12, 3, BytesOf("A00F\n2301\n6745\n")},
      {"GHL,4;", 1, 12, 3, 12, 3, BytesOf("4567\n\n\n")},
      {"GHL,0,3;", 1, 12, 3, 12, 3, BytesOf("0FA001\n234567\n\n")},
      {"GHL;", 1, 12, 3, 20, 2, BytesOf("0FA001\n234567\n")},
      {"GHL;", 1, 12, 3, 12, 0, {}},
      {"GHL;", 1, 12, 3, 12, -1, {}},
      {"GHL;", 1, 12, 3, 0, 2, BytesOf("\n\n")},
      {"GHL;", 2, 9, 5, 9, 5, BytesOf("0FA0\n0123\n4567\n89AB\nCD\n")},
  };
  const Bytes data = {0x0F, 0xA0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD};
  for (const Case& c : cases) {
    ASSERT_TRUE(font_testing::MakeBlank(p, 65, {c.format, 8, 1}, c.width, c.height)) << c.statement;
    std::copy_n(data.begin(), p.font.current.DL, p.font.current.DotData);
    SetParameter("CW", c.widthParameter);
    SetParameter("CH", c.heightParameter);
    EXPECT_EQ(Sent(c.statement, transfer::PutCharacterData), c.sent)
        << c.statement << " " << c.width << " x " << c.height << " as " << c.widthParameter << " x "
        << c.heightParameter;
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + p.font.current.DL, p.font.current.DotData))
        << c.statement << ": the data is left as it was";
  }
  // Long lines and many of them, against the loop of statements they stand for.
  ASSERT_TRUE(font_testing::MakeBlank(p, 66, {}, 255, 40));
  for (uint16_t i = 0; i < p.font.current.DL; ++i) p.font.current.DotData[i] = static_cast<uint8_t>(i * 7 + i / 256);
  for (const int32_t width : {255, 4000, 8}) {
    for (const char* flags : {"H", "HS", "B"}) {
      SetParameter("CW", width);
      Bytes loop;
      for (int32_t row = 0; row < 40; ++row) {
        const Bytes line = Sent("G" + std::string(flags) + "," + std::to_string(row * ((width + 7) / 8)) + "," +
                                    std::to_string((width + 7) / 8) + ";",
                                transfer::PutCharacterData);
        loop.insert(loop.end(), line.begin(), line.end());
        loop.push_back('\n');
      }
      EXPECT_EQ(Sent("G" + std::string(flags) + "L;", transfer::PutCharacterData), loop) << flags << " " << width;
    }
  }
}

// A height far beyond the data, as a script may set it, stops writing lines once the
// output has failed (a full disk) or the time limit has passed, instead of for ever.
TEST_F(SaveStatements, LinesStopWhenTheOutputFailsOrTheTimeIsUp) {
  ASSERT_TRUE(font_testing::MakeBlank(p, 65, {}, 8, 2));
  SetParameter("CW", 8);
  SetParameter("CH", 2000000000);
  for (const bool failed : {true, false}) {
    LoadScript("GHL;");
    OpenOutput();
    p.transfer.run.OutputFailed = failed;
    if (!failed) p.platform.deadline = {1, std::chrono::steady_clock::now()};
    transfer::PutCharacterData(p);
    EXPECT_LE(Output().size(), 3u * 1024) << (failed ? "failed output" : "time limit");
    p.platform.deadline = {};
  }
}

TEST_F(SaveStatements, NextCharacterWalksTheCodesThatExist) {
  ASSERT_TRUE(font_testing::MakeBlank(p, 65, {}, 8, 8));
  ASSERT_TRUE(font_testing::MakeBlank(p, 66, {}, 8, 9));
  LoadScript("C;");
  struct Step {
    int32_t cc;
    uint8_t current;
    int32_t ccAfter, ee;
  };
  for (const Step s : {Step{0, 65, 65, 0}, Step{66, 66, 66, 0}, Step{67, 66, 0, 1}, Step{-3, 66, 0, 0},
                       Step{300, 66, 0, 1}}) {
    SetParameter("CC", s.cc);
    p.script.ScriptCursor = 0;
    transfer::NextCharacter(p);
    EXPECT_EQ(p.font.current.CurrentCode, s.current) << s.cc;
    EXPECT_EQ(Parameter("CC"), s.ccAfter) << s.cc;
    EXPECT_EQ(Parameter("EE"), s.ee) << s.cc;
  }
  LoadScript("C,65;");
  transfer::NextCharacter(p);
  EXPECT_EQ(p.font.current.CH, 8);
  EXPECT_EQ(Parameter("EE"), 0);
  LoadScript("C,$144;");  // the low eight bits: 0x44 has no character
  transfer::NextCharacter(p);
  EXPECT_EQ(p.font.current.CurrentCode, 65);
  EXPECT_EQ(Parameter("EE"), 1);
}

TEST_F(SaveStatements, NextCharacterWithoutAnyCharacterEndsAtOnce) {
  SetParameter("CC", -2000000000);
  LoadScript("C;");
  transfer::NextCharacter(p);
  EXPECT_EQ(Parameter("CC"), 0);
  EXPECT_EQ(Parameter("EE"), 1);
}

TEST_F(SaveStatements, PositionStatementOverwritesEarlierBytes) {
  LoadScript("P,2;");
  OpenOutput();
  const Bytes ten(10, 0x11);
  transfer::WriteOutputBytes(p, ten.data(), 10);
  transfer::SeekOutputStatement(p);
  const Bytes three = {1, 2, 3};
  transfer::WriteOutputBytes(p, three.data(), 3);
  EXPECT_EQ(transfer::OutputPosition(p), 5);
  EXPECT_EQ(Output(), (Bytes{0x11, 0x11, 1, 2, 3, 0x11, 0x11, 0x11, 0x11, 0x11}));
  EXPECT_FALSE(p.transfer.run.OutputFailed);
}

}  // namespace
