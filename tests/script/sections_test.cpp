/*
 * Checks how a configuration script is indexed and then run section by section.
 * PrepareConfiguration executes the N section and fills the input, output and label tables with
 * offsets into the script text. A run starts by placing ScriptCursor and passing two end letters
 * to RunSection, which executes statements until a matching E statement, the closing period or
 * Esc. What a script did is read back from the parameter table, where variables such as XX and CN
 * serve as markers and counters.
 */
#include "script/sections.h"

#include <gtest/gtest.h>

#include <vector>

#include "font/font_fixture.h"
#include "loaded_script.h"
#include "script/compaction.h"
#include "script/configuration_file.h"
#include "script/expression.h"
#include "script/section_runner.h"
#include "support/typed_keys.h"

namespace {

using namespace testing_support;

// The "Example 8x8" configuration as compaction leaves it.
constexpr std::string_view kExample8x8 =
    "N,\"Example 8x8\";A:CW=8;A:CH=8;A:DF=1;E;KI;U:NC,\"Character count\";A:KK=0;"
    "L1;C,KK;G;A:KK=KK+1;J1,KK,LT,NC;EI;KT;ET;KO;W:NC;EO;KZ;EZ;KP;#R:**,\"Printer ready?\";EP;.";

// Measures from the first occurrence, so the fragment must be present and its first match must be
// the one meant. After ";KI" the result is the offset of the ";" before the section's first
// statement.
uint16_t PositionAfter(std::string_view script, std::string_view text) {
  return static_cast<uint16_t>(script.find(text) + text.size());
}

TEST(PrepareConfiguration, IndexesTheExampleScript) {
  auto p = std::make_unique<Program>();
  UseScript(*p, kExample8x8);
  script::PrepareConfiguration(*p);
  const script::ScriptState& s = p->script;
  EXPECT_EQ(s.ConfigurationName, "Example 8x8");
  struct Entry {
    const script::SectionEntry& entry;
    uint16_t start;
    const char* caption;
    uint8_t L1, L2, mode;
  };
  const uint16_t end = static_cast<uint16_t>(kExample8x8.size() - 1);
  const Entry entries[] = {
      {s.InputSections[1], PositionAfter(kExample8x8, ";KI"), "Load entire font.", 'T', ';', 'R'},
      {s.InputSections[2], PositionAfter(kExample8x8, ";KI"), "Load font header only.", 'I', ';', 'R'},
      {s.InputSections[3], PositionAfter(kExample8x8, ";KT"), "Load font trailer only.", 'T', ';', 'R'},
      {s.OutputSections[1], PositionAfter(kExample8x8, ";KO"), "Save entire font.", 'Z', ';', 'R'},
      {s.OutputSections[2], PositionAfter(kExample8x8, ";KO"), "Save font header only. (replaces font file)",
       'O', ';', 'R'},
      {s.OutputSections[3], PositionAfter(kExample8x8, ";KZ"), "Save font trailer only. (appended to font file)",
       'Z', ';', 'A'},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.caption);
    EXPECT_TRUE(e.entry.enabled);
    EXPECT_EQ(e.entry.start, e.start);
    EXPECT_EQ(e.entry.caption, e.caption);
    EXPECT_EQ(e.entry.L1, e.L1);
    EXPECT_EQ(e.entry.L2, e.L2);
    EXPECT_EQ(e.entry.mode, e.mode);
  }
  // An undefined entry is filled in as well: it starts at the closing period, so a run finds
  // nothing to execute, and its second end letter is its own digit, "4" for entry 4.
  for (int i : {0, 4, 5, 6}) {
    EXPECT_FALSE(s.InputSections[i].enabled);
    EXPECT_FALSE(s.InputSections[i].hasCaption);
    EXPECT_EQ(s.InputSections[i].start, end);
    EXPECT_EQ(s.InputSections[i].L1, 'I');
    EXPECT_EQ(s.InputSections[i].L2, '0' + i);
  }
  EXPECT_FALSE(s.InputSections[7].enabled);
  EXPECT_EQ(s.InputSections[7].caption, "Load current character from matrix of 1's and 0's");
  EXPECT_EQ(s.OutputSections[9].caption, "Save current character as file of hexadecimal");
  EXPECT_EQ(s.LabelTable[0], PositionAfter(kExample8x8, ";KP"));
  EXPECT_EQ(s.LabelTable[1], PositionAfter(kExample8x8, ";L1"));
  EXPECT_EQ(s.LabelTable[2], end);
  // The N section's geometry is that of the new start character.
  ASSERT_NE(p->font.store.slots[0].record, nullptr);
  EXPECT_EQ(p->font.current.CW, 8);
  EXPECT_EQ(p->font.current.CH, 8);
  EXPECT_EQ(p->font.current.DL, 8);
}

TEST(PrepareConfiguration, NumberedHeadersAndLabels) {
  auto p = std::make_unique<Program>();
  // A section starts behind its whole header: past the caption for KI5, past the mode letter for
  // KO6. KI9X has a letter after the digit and therefore defines no section 9.
  const std::string_view script =
      "N;E;KI5,\"Bitmap\";U:AB;EI5;KO6,\"Append\",A;EO6;KO2,\"Short\";EO;KP;L0;L150;L7;KI9X;.";
  UseScript(*p, script);
  script::PrepareConfiguration(*p);
  const script::ScriptState& s = p->script;
  EXPECT_EQ(s.ConfigurationName, "");
  EXPECT_TRUE(s.InputSections[5].enabled);
  EXPECT_EQ(s.InputSections[5].caption, "Bitmap");
  EXPECT_EQ(s.InputSections[5].start, PositionAfter(script, "\"Bitmap\""));
  EXPECT_EQ(s.InputSections[5].L1, 'I');
  EXPECT_EQ(s.InputSections[5].L2, '5');
  EXPECT_EQ(s.OutputSections[6].mode, 'A');
  EXPECT_EQ(s.OutputSections[6].start, PositionAfter(script, "\"Append\",A"));
  EXPECT_EQ(s.OutputSections[2].caption, "Short");
  EXPECT_EQ(s.OutputSections[2].L2, '2');  // its end letters stay
  EXPECT_FALSE(s.InputSections[9].enabled);
  // A label 0 after the KP header replaces the print section's start.
  EXPECT_EQ(s.LabelTable[0], PositionAfter(script, ";L0"));
  EXPECT_EQ(s.LabelTable[7], PositionAfter(script, ";L7"));
}

TEST(PrepareConfiguration, ScriptWithoutNSectionGivesTheDefaultScript) {
  TypedProgram p("\r");
  // The first statement is not N, so preparation reports this and falls back to the default
  // script.
  UseScript(*p, "A:CW=5;KI;EI;.");
  script::PrepareConfiguration(*p);
  EXPECT_NE(platform::RowText(p->platform.console, 1).find("Configuration file does not begin with its N section."),
            std::string::npos);
  EXPECT_FALSE(p->script.ConfigurationLoaded);
  EXPECT_EQ(p->script.ConfigurationName, "None");
  EXPECT_FALSE(p->script.InputSections[1].enabled);
  EXPECT_EQ(p->script.ScriptSize, script::kDefaultScriptSize);
  // The block obtained by UseScript must have been released by now, and the default script takes
  // none.
  EXPECT_EQ(p->platform.memory.granted.size(), 1u);  // the start character only
}

TEST(PrepareConfiguration, DefaultScriptPreparedTwiceGivesTheSameIndex) {
  auto p = std::make_unique<Program>();
  // The second round would give other offsets if preparing had altered the default text for good.
  for (int round = 0; round < 2; ++round) {
    script::InstallDefaultScript(*p);
    script::PrepareConfiguration(*p);
    EXPECT_EQ(p->script.ConfigurationName, "None");
    EXPECT_EQ(p->script.LabelTable[0], 31);  // after ";KP"
    EXPECT_FALSE(p->script.OutputSections[1].enabled);
  }
}

// Input hooks that record, in the table, the codes that C begins (C0, C1, ...) and the
// number of G statements (GN).
script::SectionHooks RecordingInputHooks() {
  script::SectionHooks hooks;
  hooks.StreamPosition = transfer::InputPosition;
  hooks.CharacterStatement = [](Program& p) {
    // Steps over "C," so that evaluation begins at the expression; the hook itself has to move the
    // cursor through its statement.
    script::MoveCursor(p.script, 2);
    const int32_t code = script::EvaluateExpression(p);
    // ValueOf answers -999999 for a name the table lacks, which here means that no character has
    // begun yet.
    const int32_t count = ValueOf(p, "CN") == -999999 ? 0 : ValueOf(p, "CN");
    // The count becomes the digit in the name, so this scheme serves ten characters at most.
    script::SetNumericParameter(p, script::ToParameterName('C', static_cast<uint8_t>('0' + count)), code);
    script::SetNumericParameter(p, Name("CN"), count + 1);
  };
  hooks.DotDataStatement = [](Program& p) {
    script::SetNumericParameter(p, Name("GN"), ValueOf(p, "GN") == -999999 ? 1 : ValueOf(p, "GN") + 1);
    script::MoveCursor(p.script, 1);
  };
  return hooks;
}

TEST(RunSection, LoadsTheExampleFontUntilItsEnd) {
  struct Case {
    int entry;
    char endAfter;  // the letter after "E" where the run stops
  };
  for (const Case c : {Case{1, 'T'}, Case{2, 'I'}}) {
    ScratchDirectory dir;
    auto p = std::make_unique<Program>();
    UseScript(*p, kExample8x8);
    script::PrepareConfiguration(*p);
    // U:NC reads the 3. KK then takes the values 0, 1 and 2, and the loop ends when 3 LT 3 is
    // false, so C and G are each met three times.
    OpenInput(*p, dir, {3, 0, 0});
    const script::SectionEntry& e = p->script.InputSections[c.entry];
    p->script.ScriptCursor = e.start;
    EXPECT_EQ(script::RunSection(*p, e.L1, e.L2, RecordingInputHooks()), script::RunEnd::EndStatement);
    EXPECT_EQ(ValueOf(*p, "CN"), 3);
    EXPECT_EQ(ValueOf(*p, "C0"), 0);
    EXPECT_EQ(ValueOf(*p, "C1"), 1);
    EXPECT_EQ(ValueOf(*p, "C2"), 2);
    EXPECT_EQ(ValueOf(*p, "GN"), 3);
    // The run leaves the cursor on the E of the statement that ended it, so the next letter tells
    // which one it was.
    EXPECT_EQ(script::CursorChar(p->script), 'E');
    EXPECT_EQ(script::ScriptChar(p->script, p->script.ScriptCursor + 1u), c.endAfter);
    // U:NC took one byte and the recording hook for G reads none, so two bytes remain unread.
    EXPECT_EQ(ValueOf(*p, "FP"), 1);
    transfer::CloseFontInput(*p);
  }
}

TEST(RunSection, JumpsTriggersAndHeaders) {
  struct Case {
    const char* script;
    int32_t xx;  // XX afterwards, or -999999 when never set
    script::RunEnd end;
  };
  // A jump without a comparison is taken; one with a false or unknown relation falls through. A
  // label that is not defined leads to the end of the script. With Z5,2 the first U:VV is followed
  // by XX = 0 + 1 and J3; the second reads the block's last byte and goes to L5 before XX can
  // become 2. With R after Z5,1, two reads pass without a jump.
  const Case cases[] = {
      {";J5,1,GT,2;A:XX=1;EI;L5;A:XX=2;EI;.", 1, script::RunEnd::EndStatement},
      {";J5;A:XX=1;EI;L5;A:XX=2;EI;.", 2, script::RunEnd::EndStatement},
      {";J5,3,NE,3;A:XX=1;EI;L5;.", 1, script::RunEnd::EndStatement},
      {";J5,1,XX,1;A:XX=1;EI;L5;.", 1, script::RunEnd::EndStatement},
      {";J200;A:XX=1;EI;.", -999999, script::RunEnd::ScriptEnd},
      {";J9;A:XX=1;EI;.", -999999, script::RunEnd::ScriptEnd},
      // An armed trigger whose end is reached jumps before the next statement.
      {";Z5,0;A:XX=9;L5;A:XX=3;EI;.", 3, script::RunEnd::EndStatement},
      // Reading a block of 2 bytes: the jump comes right after the second byte.
      {";Z5,2;L3;U:VV;A:XX=XX+1;J3;L5;EI;.", 1, script::RunEnd::EndStatement},
      {";Z5,1;R;U:VV;U:VV;A:XX=4;EI;L5;.", 4, script::RunEnd::EndStatement},
      // Headers met on the way are stepped over, captions included.
      {";KT;KI5,\"A;B\";KO6,\"C\",A;A:XX=6;EI;.", 6, script::RunEnd::EndStatement},
      // An E with other letters ends nothing.
      {";EO;ET;A:XX=7;EI;.", 7, script::RunEnd::EndStatement},
      {";A:XX=8;.", 8, script::RunEnd::ScriptEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScratchDirectory dir;
    auto p = std::make_unique<Program>();
    script::ResetParameterTable(*p);
    OpenInput(*p, dir, {1, 2, 3, 4, 5});
    // Preparation demands an N section, and "N;E" supplies it in three characters. Offset 3, where
    // the run starts, is thus the ";" that opens the case's own text.
    UseScript(*p, "N;E" + std::string(c.script));
    script::PrepareConfiguration(*p);
    p->script.ScriptCursor = 3;
    script::SectionHooks hooks;
    hooks.StreamPosition = transfer::InputPosition;
    EXPECT_EQ(script::RunSection(*p, 'I', ';', hooks), c.end);
    EXPECT_EQ(ValueOf(*p, "XX"), c.xx);
    transfer::CloseFontInput(*p);
  }
}

TEST(RunSection, EscapeEndsTheRunAndAnUndefinedSectionRunsNothing) {
  auto p = std::make_unique<Program>();
  UseScript(*p, "N;E;L1;A:XX=XX+1;J1;.");
  script::PrepareConfiguration(*p);
  p->script.ScriptCursor = 0;
  // The loop from L1 to J1 has no exit of its own, so this queued Esc (27) is what ends the run.
  p->platform.keyboard.buffer.push_back(27);
  EXPECT_EQ(script::RunSection(*p, 'I', ';', {}), script::RunEnd::Escape);
  const script::SectionEntry& undefined = p->script.InputSections[3];
  p->script.ScriptCursor = undefined.start;
  EXPECT_EQ(script::RunSection(*p, undefined.L1, undefined.L2, {}), script::RunEnd::ScriptEnd);
}

TEST(RunSection, OutputSectionsEndAtETForZ) {
  auto p = std::make_unique<Program>();
  // No index is needed here: UseScript sets the cursor to the start and the end letters are passed
  // directly. XX stays 1 because ET already ends the run asked for with Z.
  UseScript(*p, ";A:XX=1;ET;A:XX=2;EZ;.");
  script::ResetParameterTable(*p);
  script::SectionHooks hooks;
  hooks.kind = script::SectionKind::Output;
  EXPECT_EQ(script::RunSection(*p, 'Z', ';', hooks), script::RunEnd::EndStatement);
  EXPECT_EQ(ValueOf(*p, "XX"), 1);
}

TEST(RunSection, TracingShowsEachStatementAndWaits) {
  // The keys typed at the pauses; Enter ends a pause. A small q turns tracing off, so its single
  // pause uses up both keys, while a capital Q is echoed and changes nothing.
  struct Case {
    const char* keys;
    bool tracingAfter;
    int pauses;
  };
  for (const Case c : {Case{"\r\r\r", true, 3}, Case{"q\r", false, 1}, Case{"Q\r\r\r", true, 3}}) {
    SCOPED_TRACE(c.keys);
    TypedProgram p(c.keys);
    script::ResetParameterTable(*p);
    UseScript(*p, ";A:CW=65;T:NM=\"Ab\";EI;.");
    p->script.TraceMode = true;
    EXPECT_EQ(script::RunSection(*p, 'I', ';', {}), script::RunEnd::EndStatement);
    EXPECT_EQ(p->script.TraceMode, c.tracingAfter);
    // An empty queue confirms the number of pauses, since a missing one would leave a key over.
    EXPECT_TRUE(p.typed.keys.empty());
    // The trace takes 32 characters, and the 33rd shows the echoed letter or a blank.
    EXPECT_EQ(platform::RowText(p->platform.console, 1).substr(0, 33), "A:CW=65 Value=65(dec) =0041(hex)" + std::string(c.keys[0] == 'q' ? "q" : c.keys[0] == 'Q' ? "Q" : " "));
    const std::string second = platform::RowText(p->platform.console, 2);
    if (c.pauses == 3) {
      EXPECT_EQ(second.substr(0, 19), "T:NM=\"Ab\" Text=\"Ab\"");
    } else {
      EXPECT_EQ(second.substr(0, 5), "     ");
    }
    EXPECT_EQ(ValueOf(*p, "CW"), 65);
  }
}

// LF tells an N section whether memory holds a font, so that choosing a configuration
// keeps the font's cell; the blank placeholder at code 0 is no font.
TEST(PrepareConfiguration, LFKeepsTheCellOfAFontInMemory) {
  auto p = std::make_unique<Program>();
  // Expressions are worked out from left to right, without precedence. For FW 12 and LF 0, (12 -
  // 8) * 0 + 8 gives 8; for LF 1, (12 - 8) * 1 + 8 gives 12 back. FH 24 likewise becomes 16 or
  // stays 24. HF copies LF so that the test can read it afterwards.
  const std::string script = "N,\"T\";A:FW=FW-8*LF+8;A:FH=FH-16*LF+16;A:HF=LF;E;.";
  UseScript(*p, script);
  p->font.cell.FW = 12;
  p->font.cell.FH = 24;
  script::PrepareConfiguration(*p);
  EXPECT_EQ(p->font.cell.FW, 8);
  EXPECT_EQ(p->font.cell.FH, 16);
  EXPECT_EQ(ValueOf(*p, "HF"), 0);
  ASSERT_TRUE(font_testing::MakeBlank(*p, 65, {}, 12, 24));
  // The first preparation changed the cell to 8 by 16, so the font's size is set again before the
  // second.
  p->font.cell.FW = 12;
  p->font.cell.FH = 24;
  UseScript(*p, script);
  script::PrepareConfiguration(*p);
  EXPECT_EQ(p->font.cell.FW, 12);
  EXPECT_EQ(p->font.cell.FH, 24);
  EXPECT_EQ(ValueOf(*p, "HF"), 1);
  // A script's own LF hides the program's.
  UseScript(*p, "N,\"T\";A:LF=7;A:HF=LF;E;.");
  script::PrepareConfiguration(*p);
  EXPECT_EQ(ValueOf(*p, "HF"), 7);
}

}  // namespace
