// The font's kept texts: QK in input and output sections, TK, the length limit and a
// shortage of memory.
#include "font/kept_texts.h"

#include <gtest/gtest.h>

#include "platform/screen_text.h"
#include "script/section_runner.h"
#include "transfer/load_statements.h"
#include "transfer/save_statements.h"
#include "transfer/stream_io.h"
#include "transfer/transfer_fixture.h"

namespace {

using transfer_testing::Bytes;
using transfer_testing::BytesOf;

constexpr char kShortage[] = "h03: Value too large or not enough memory.";

struct KeptTexts : transfer_testing::TransferFixture {
  // Runs the statements (after a first ";") as an input section over the bytes.
  void Load(std::string_view statements, const Bytes& input) {
    LoadScript(statements);
    OpenInput(input);
    script::SectionHooks hooks;
    hooks.StreamPosition = transfer::InputPosition;
    hooks.PositionStatement = transfer::SeekInputStatement;
    EXPECT_EQ(script::RunSection(p, 'I', ';', hooks), script::RunEnd::ScriptEnd) << statements;
  }
  // Runs the statements as an output section and returns the bytes written.
  Bytes Save(std::string_view statements) {
    LoadScript(statements);
    OpenOutput();
    script::SectionHooks hooks;
    hooks.kind = script::SectionKind::Output;
    hooks.StreamPosition = transfer::OutputPosition;
    hooks.OutputDataStatement = transfer::ExecuteOutputDataStatement;
    EXPECT_EQ(script::RunSection(p, 'O', ';', hooks), script::RunEnd::ScriptEnd) << statements;
    return Output();
  }
  // The kept text of the name, "<none>" when there is none.
  std::string Kept(const char (&name)[3]) {
    const font::KeptText* text =
        font::FindKeptText(p.font, script::ToParameterName(static_cast<uint8_t>(name[0]), static_cast<uint8_t>(name[1])));
    if (text == nullptr) return "<none>";
    if (text->length == 0) return "";
    return std::string(reinterpret_cast<const char*>(text->block), text->length);
  }
  bool Reported() const { return platform::ScreenText(p.platform.console).find(kShortage) != std::string::npos; }
};

TEST_F(KeptTexts, InputKeepsEveryByteReadWithTheTerminator) {
  struct Case {
    std::string statements;
    std::string input;
    std::string kept;
    int nextByte;  // the next input byte afterwards, -1 at the end
  };
  const std::string long_line(300, 'x');
  const Case cases[] = {
      {";QK:HD=10;", "ab\ncd", "ab\n", 'c'},
      {";QK:HD=10,2;", "ab\ncd", "ab", '\n'},
      {";QK:HD=10,0;", "abc", "abc", -1},  // the end of the input ends it too
      {";QK:HD;", "a\x1b" "b", "a\x1b", 'b'},  // ESC when no terminator is given
      {";QK:HD=,;", "a\x1b" "b", "a\x1b", 'b'},
      {";QK:HD=$41,;", "xxAyy", "xxA", 'y'},
      {";QK:HD=10;QK:HD=10;", "ab\ncd\nef", "ab\ncd\n", 'e'},  // appended
      {";QK:HD=10;", long_line, long_line, -1},  // no limit of 127 as Q has
      {";P:3;QK:HD=10;A:XX=FP;", "ab\ncd\n", "cd\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    font::DropKeptTexts(p);
    Load(c.statements, BytesOf(c.input));
    EXPECT_EQ(Kept("HD"), c.kept);
    if (c.nextByte >= 0) {
      uint8_t next = 0;
      transfer::ReadInputBytes(p, &next, 1);
      EXPECT_EQ(next, c.nextByte);
    } else {
      EXPECT_FALSE(transfer::InputLeft(p));
    }
    transfer::CloseFontInput(p);
  }
  EXPECT_EQ(Parameter("XX"), 6);  // the statement after QK ran
  EXPECT_FALSE(Reported());
}

TEST_F(KeptTexts, OutputWritesTheKeptTextAndSaysInEEWhetherItHeldAny) {
  const std::pair<std::string, std::string> cases[] = {
      {";TK:PR=\"abc\";QK:PR;D:EE;", "abc0"},
      {";QK:PR;D:EE;", "1"},
      {";TK:PR=\"abc\";TK:PR=\"\";QK:PR;D:EE;", "1"},
      {";TK:PR=\"abc\";QK:ZZ;D:EE;QK:PR;D:EE;", "1abc0"},
      // Kept texts have names of their own, apart from the text variables.
      {";T:NM=\"var\";TK:NM=\"kept\";Q:NM;Y:\"|\";QK:NM;", "var|kept"},
  };
  for (const auto& [statements, written] : cases) {
    font::DropKeptTexts(p);
    const Bytes bytes = Save(statements);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), written) << statements;
  }
}

TEST_F(KeptTexts, LimitAndShortageSpoilTheTextOnceAndTheRunGoesOn) {
  struct Case {
    const char* what;
    std::string statements;
    size_t inputBytes;
    uint32_t freeBytes;  // memory left once the input is open; 0 for the whole budget
    std::string kept;
    bool reported;
  };
  const Case cases[] = {
      {"the longest text", ";QK:HD=,0;A:XX=1;", font::kLongestKeptText, 0,
       std::string(font::kLongestKeptText, 'x'), false},
      {"one byte too long", ";QK:HD=,0;A:XX=1;", font::kLongestKeptText + 1, 0, "", true},
      {"short of memory while growing", ";QK:HD=,0;A:XX=1;", 200, 64, "", true},
      {"a spoilt text takes no more bytes", ";QK:HD=,100;QK:HD=,0;A:XX=1;", 200, 64, "", true},
      {"TK short of memory", ";TK:HD=\"abc\";A:XX=1;", 1, 1, "", true},
      {"TK sets a spoilt text again", ";QK:HD=,0;TK:HD=\"abc\";A:XX=1;", 200, 96, "abc", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    font::DropKeptTexts(p);
    platform::ClearWindow(p.platform.console);
    p.platform.memory.budget = platform::kDefaultMemoryBudget;
    SetParameter("XX", 0);
    LoadScript(c.statements);
    OpenInput(Bytes(c.inputBytes, 'x'));
    if (c.freeBytes != 0) p.platform.memory.budget = p.platform.memory.inUse + c.freeBytes;
    Keys("\r\r");
    script::SectionHooks hooks;
    hooks.StreamPosition = transfer::InputPosition;
    EXPECT_EQ(script::RunSection(p, 'I', ';', hooks), script::RunEnd::ScriptEnd);
    EXPECT_EQ(Kept("HD"), c.kept);
    EXPECT_EQ(Reported(), c.reported);
    EXPECT_EQ(typed.keys.size(), c.reported ? 1u : 2u);  // one report at most
    EXPECT_EQ(Parameter("XX"), 1);
    if (c.inputBytes > 1) {
      EXPECT_FALSE(transfer::InputLeft(p));  // read on as if kept
    }
    typed.keys.clear();
    transfer::CloseFontInput(p);
  }
  // Every block goes back when the texts are dropped.
  font::DropKeptTexts(p);
  EXPECT_EQ(p.platform.memory.inUse, 0u);
  EXPECT_TRUE(p.font.kept.empty());
}

}  // namespace
