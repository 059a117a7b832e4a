// Statements that run again run decoded; what they do must not change. Each case runs a
// body of statements three times in one output section (from the second time on the
// runner uses what it decoded), and compares the bytes with three runs of the body, each
// from a freshly loaded script, where every statement is read from its text.
#include "script/decoded_evaluation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "font/font_fixture.h"
#include "script/parameter_table.h"
#include "script/section_runner.h"
#include "script/sections.h"
#include "transfer/font_streams.h"
#include "transfer/save_statements.h"
#include "transfer/transfer_fixture.h"

namespace {

using transfer_testing::Bytes;

constexpr script::SectionHooks kOutputHooks{
    script::SectionKind::Output, nullptr,
    transfer::NextCharacter,     transfer::PutCharacterData,
    nullptr,                     transfer::ExecuteOutputDataStatement,
    nullptr,                     transfer::PutDecodedCharacterData,
    transfer::ExecuteDecodedOutputData};

struct DecodedStatements : transfer_testing::TransferFixture {
  void SetUp() override {
    TransferFixture::SetUp();
    ASSERT_TRUE(font_testing::MakeBlank(p, 65, {}, 8, 3));
    const uint8_t data[] = {0x0F, 0xA0, 0x01};
    std::copy(std::begin(data), std::end(data), p.font.current.DotData);
  }
  // Loads a script of the one output section and places the cursor on its header.
  void LoadSection(const std::string& statements) {
    const std::string text = "N,\"Decoding\";E;KO;" + statements + "EZ;";
    LoadScript(text);
    script::PrepareConfiguration(p);
    p.script.ScriptCursor = static_cast<uint16_t>(text.find("KO;"));
  }
  Bytes Run(const std::string& statements) {
    LoadSection(statements);
    OpenOutput();
    EXPECT_EQ(script::RunSection(p, 'Z', ';', kOutputHooks), script::RunEnd::EndStatement) << statements;
    return Output();
  }
};

TEST_F(DecodedStatements, RunAsTheirText) {
  const std::string bodies[] = {
      "Y:\"ab\";",
      "U:KK+65,2;U:66;",
      "D:KK*7,3;D:KK-1;",
      "H2:KK*300;H:KK;HS:KK*300;",
      "B8:KK;BS:KK+1;",
      "S:KK+48;W:KK*258;WS:KK*258+1;I:KK;IS:KK;",
      "GH,KK,2;G;GC,1;GSF,0,2;GD;",
      "GHL;GBL,KK,1;GHL,1;",
      "A:XY=KK*2+1;D:XY;A:KK=KK;",
      "J2,KK,EQ,1;Y:\"x\";L2;Y:\"y\";J3;Y:\"never\";L3;",
      "J4,KK*2,GE,2;U:KK+97;L4;",
      "J5,GP,EQ,KK;Y:\"p\";L5;D:PN*KK+UM;A:XY=LF-KK;D:XY;",
      "J6,GP,EQ,0;Y:\"q\";L6;J7,0,EQ,PN;Y:\"r\";L7;A:XY=4+2;D:XY;",
      "A:XY=KK,\"described\";D:XY;",
  };
  for (const std::string& body : bodies) {
    Bytes text;
    for (int kk = 0; kk < 3; ++kk) {
      const Bytes once = Run("A:KK=" + std::to_string(kk) + ";" + body);
      text.insert(text.end(), once.begin(), once.end());
    }
    script::ResetParameterTable(p);
    const Bytes decoded = Run("A:KK=0;L1;" + body + "A:KK=KK+1;J1,KK,LT,3;");
    EXPECT_EQ(decoded, text) << body;
    EXPECT_FALSE(text.empty()) << body;
    script::ResetParameterTable(p);
  }
}

// The input data statements read the stream alike decoded: three runs of one input
// section on one script (decoded from the second run on) against three runs each on a
// freshly loaded script, every value read and the position after each run compared.
TEST_F(DecodedStatements, ReadTheInputAsTheirText) {
  constexpr script::SectionHooks kInputHooks{script::SectionKind::Input, transfer::InputPosition};
  const std::string section =
      "N,\"Decoding\";E;KI;U:V1;S:V2;W:V3;WS:V4;I:V5;IS:V6;B8:V7;D2:V8;H2:V9;HS:VA;U:VB,\"described\";"
      "UW:W1=W2,W3,W4;D-:W5;EI;";
  const Bytes input = transfer_testing::BytesOf(
      "\x81\xFF\x12\x34\x12\x34\xFF\xFE\xFF\xFE 1000000011 12345 4142 0a1b;x"
      "\x01\x80\x00\x01\x80\x00\x7F\x00\x00\x7F 1 7, 4a C0 !y"
      "\xFE\x02\xAB\xCD\xDC\xBA\x01\x02\x03\x04 11 0 1 2z STARTCHAR -7 BBX\r\n 3 x\ty -4");
  const char* names[] = {"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9", "VA", "VB", "W1", "W2", "W3", "W4", "W5"};
  const auto runs = [&](bool fresh) {
    std::vector<int32_t> seen;
    LoadScript(section);
    script::PrepareConfiguration(p);
    OpenInput(input);
    for (int run = 0; run < 3; ++run) {
      if (fresh && run > 0) {
        LoadScript(section);
        script::PrepareConfiguration(p);
      }
      p.script.ScriptCursor = static_cast<uint16_t>(section.find("KI;"));
      EXPECT_EQ(script::RunSection(p, 'I', ';', kInputHooks), script::RunEnd::EndStatement);
      for (const char* name : names) seen.push_back(Parameter({name[0], name[1], 0}));
      seen.push_back(transfer::InputPosition(p));
    }
    transfer::CloseFontInput(p);
    return seen;
  };
  const std::vector<int32_t> text = runs(true);
  script::ResetParameterTable(p);
  EXPECT_EQ(runs(false), text);
  EXPECT_EQ(text[0], 0x81);
  EXPECT_EQ(text[1], -1);
}

// Labels let an output section jump into an input section: a statement noted there as
// input (U reads a byte into V1) runs as output (U writes V1) from its text.
TEST_F(DecodedStatements, NotedInOneKindOfSectionRunAsTheirTextInAnother) {
  constexpr script::SectionHooks kInputHooks{script::SectionKind::Input, transfer::InputPosition};
  const std::string text = "N,\"Decoding\";E;KI;L5;U:V1;EI;";
  LoadScript(text);
  script::PrepareConfiguration(p);
  OpenInput(transfer_testing::BytesOf("\x41\x42"));
  for (int run = 0; run < 2; ++run) {
    p.script.ScriptCursor = static_cast<uint16_t>(text.find("L5;"));
    ASSERT_EQ(script::RunSection(p, 'I', ';', kInputHooks), script::RunEnd::EndStatement);
  }
  transfer::CloseFontInput(p);
  EXPECT_EQ(Parameter({'V', '1', 0}), 0x42);
  OpenOutput();
  p.script.ScriptCursor = static_cast<uint16_t>(text.find("L5;"));
  ASSERT_EQ(script::RunSection(p, 'I', ';', kOutputHooks), script::RunEnd::EndStatement);
  EXPECT_EQ(Output(), transfer_testing::BytesOf("\x42"));
}

TEST_F(DecodedStatements, AreMadeAgainWhenTheScriptChanges) {
  // ZZ is unknown until the second statement makes it: the first reads it by name until
  // then, and rewrites it as a reference when it first finds it.
  EXPECT_EQ(Run("A:KK=0;L1;D:ZZ;A:ZZ=KK+5;A:KK=KK+1;J1,KK,LT,3;"), transfer_testing::BytesOf("056"));
}

TEST_F(DecodedStatements, AreNotedOnlyForThePlainForms) {
  const std::string statements = "A:KK=1;A:KK=(1);J1;Y:\"t\";L1;";
  LoadSection(statements);
  const auto at = [&](std::string_view statement) {
    return static_cast<uint16_t>(std::string_view(reinterpret_cast<const char*>(p.script.ScriptBuffer), p.script.ScriptSize).find(statement));
  };
  const uint16_t assignment = at("A:KK=1"), parenthesised = at("A:KK=(1)"), jump = at("J1");
  const uint16_t start = p.script.ScriptCursor;
  OpenOutput();
  // The first run turns names into references and gives the text its length.
  ASSERT_EQ(script::RunSection(p, 'Z', ';', kOutputHooks), script::RunEnd::EndStatement);
  p.script.ScriptCursor = start;
  ASSERT_EQ(script::RunSection(p, 'Z', ';', kOutputHooks), script::RunEnd::EndStatement);
  const auto noted = [&](uint16_t position) {
    const script::DecodedStatement* d = script::DecodedStatementAt(p.script, position);
    return d != nullptr && d->decoded;
  };
  EXPECT_TRUE(noted(assignment));
  EXPECT_FALSE(noted(parenthesised));
  EXPECT_TRUE(noted(jump));
}

}  // namespace
