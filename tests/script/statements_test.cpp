#include "script/statements.h"

#include <gtest/gtest.h>

#include "script/section_runner.h"
#include "script/sections.h"
#include "transfer/stream_io.h"
#include "loaded_script.h"
#include "font/font_fixture.h"
#include "support/typed_keys.h"

namespace {

using namespace testing_support;

struct StatementCase {
  const char* statement;  // compacted, with its ";"
  std::string input;      // bytes of the input stream
  const char* keys;       // typed while it runs
  const char* name;       // the name it assigns, or nullptr
  int32_t value;
  const char* shown;      // the console's first row, or nullptr
  int nextByte;           // the next input byte afterwards, or -1
};

TEST(ExecuteValueStatement, EdgeCases) {
  const StatementCase cases[] = {
      {"#:CW=\"Width: \";", "", "", nullptr, 0, "Width: 10", -1},
      {"#R:CW=\"Width: \";", "", "\r", nullptr, 0, "Width: 10", -1},
      {"$:CW=\"Width: \";", "", "", nullptr, 0, "Width: 0A", -1},
      {"#:ZZ=\"None: \";", "", "", nullptr, 0, "None:", -1},
      {"#A:XX=\"Count? \";", "", "123abc\r", "XX", 123, "Count? 123abc", -1},
      {"#A:XX=\"Count? \";", "", "-5\r", "XX", 0, nullptr, -1},
      {"#A:XX=\"Count? \";", "", "12345678901234\r", "XX", -1097262572, nullptr, -1},
      {"$A:XX=\"Code? \";", "", "1b\r", "XX", 27, nullptr, -1},
      {"$A:XX=\"Code? \";", "", "7\r", "XX", 7, nullptr, -1},
      {"D:XX;", "  0042,\n", "", "XX", 42, nullptr, ','},
      {"D2:XX;", "12345\n", "", "XX", 123, nullptr, '4'},
      {"D:XX;", "abc", "", "XX", 0, nullptr, -1},
      {"D-:XX;", "  -12,\n", "", "XX", -12, nullptr, ','},
      {"D-:XX;", "- 7;\n", "", "XX", -7, nullptr, ';'},
      {"D-:XX;", "34 \n", "", "XX", 34, nullptr, ' '},
      {"D-:XX;", "x-5\n", "", "XX", 5, nullptr, '\n'},  // the sign must come first
      {"H2:XX;", "4142\n", "", "XX", 65, nullptr, '4'},
      {"B8:XX;", "1000000011\n", "", "XX", 257, nullptr, '1'},
      {"I:XX;", "\x12\x34", "", "XX", 4660, nullptr, -1},
      {"W:XX;", "\x12\x34", "", "XX", 4660, nullptr, -1},
      {"IS:XX;", "\x12\x34", "", "XX", 13330, nullptr, -1},
      {"WS:XX;", "\x12\x34", "", "XX", 13330, nullptr, -1},
      {"I:XX;", "\xFF\xFE", "", "XX", 65534, nullptr, -1},
      {"IS:XX;", "\xFF\xFE", "", "XX", -257, nullptr, -1},
      {"S:XX;", "\xFF\n", "", "XX", -1, nullptr, -1},
      {"U:XX;", "\xFF\n", "", "XX", 255, nullptr, -1},
      {"A:CW,12,\"Character width\";", "", "", "CW", 12, nullptr, -1},
      {"A:XX=2+3*4;", "", "", "XX", 20, nullptr, -1},
  };
  for (const StatementCase& c : cases) {
    SCOPED_TRACE(c.statement);
    ScratchDirectory dir;
    TypedProgram p(c.keys);
    script::ResetParameterTable(*p);
    script::SetNumericParameter(*p, Name("CW"), 10);
    if (!c.input.empty()) OpenInput(*p, dir, Bytes(c.input));
    UseScript(*p, std::string(c.statement) + ".");
    script::ExecuteValueStatement(*p);
    if (c.name != nullptr) {
      ASSERT_EQ(script::FindParameter(p->table, script::ToParameterName(static_cast<uint8_t>(c.name[0]),
                                                                        static_cast<uint8_t>(c.name[1]))),
                script::ParameterKind::Numeric);
      EXPECT_EQ(p->table.numeric[p->table.CurrentSlot].value, c.value);
    }
    if (c.shown != nullptr) {
      EXPECT_EQ(platform::RowText(p->platform.console, 1).substr(0, std::strlen(c.shown)), c.shown);
    }
    if (c.nextByte >= 0) {
      EXPECT_EQ(NextInputByte(*p), c.nextByte);
    }
    EXPECT_TRUE(p.typed.keys.empty());
    transfer::CloseFontInput(*p);
  }
}

TEST(ExecuteValueStatement, DisplayEndsTheLineOnlyWithoutModifier) {
  TypedProgram p("");
  script::ResetParameterTable(*p);
  script::SetNumericParameter(*p, Name("CW"), 10);
  UseScript(*p, "#:CW=\"A\";#X:CW=\"B\";.");
  script::ExecuteValueStatement(*p);
  EXPECT_EQ(p->platform.console.cursorRow, 2);
  p->script.ScriptCursor = 9;
  script::ExecuteValueStatement(*p);
  EXPECT_EQ(platform::RowText(p->platform.console, 2).substr(0, 3), "B10");
  EXPECT_EQ(p->platform.console.cursorRow, 2);
}

TEST(ExecuteValueStatement, DescriptionGoesToTheSlotWritten) {
  auto p = std::make_unique<Program>();
  script::ResetParameterTable(*p);
  UseScript(*p, "A:CW,12,\"Character width\";.");
  script::ExecuteValueStatement(*p);
  const uint8_t* description = p->table.numeric[10].description;
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(script::TextCharacters(description), "Character width");
  EXPECT_EQ(p->script.ScriptCursor, 25);  // just past the closing quote
}

TEST(ExecuteValueStatement, TextStatementRunsTwiceTheSame) {
  auto p = std::make_unique<Program>();
  script::ResetParameterTable(*p);
  UseScript(*p, "T:NM=\"Roman\",\"Name\";.");
  script::ExecuteValueStatement(*p);
  EXPECT_EQ(TextOf(*p, "NM"), "Roman");
  script::SetTextVariable(*p, Name("NM"), reinterpret_cast<const uint8_t*>("\x01x"));
  p->script.ScriptCursor = 0;
  script::ExecuteValueStatement(*p);
  EXPECT_EQ(TextOf(*p, "NM"), "Roman");
  EXPECT_EQ(script::TextCharacters(p->table.text[2].description), "Name");
}

TEST(ExecuteValueStatement, CharacterVariablesFillSlotsOneToFive) {
  auto p = std::make_unique<Program>();
  script::ResetParameterTable(*p);
  UseScript(*p, "X:K1=5;X:K2=6;X:K3=7;X:K4=8;X:K5=9;X:K6=10;X:K1=11;.");
  for (int i = 0; i < 7; ++i) {
    script::ExecuteValueStatement(*p);
    script::MoveCursor(p->script, 1);
  }
  EXPECT_EQ(p->table.numeric[1].name, Name("K1"));
  EXPECT_EQ(p->table.numeric[1].value, 11);
  EXPECT_EQ(p->table.numeric[5].name, Name("K5"));
  EXPECT_EQ(p->table.numeric[5].value, 9);
  EXPECT_EQ(ValueOf(*p, "K6"), -999999);
  // The character's own copy follows only at the next ApplyParameters.
  EXPECT_EQ(p->font.current.CharacterVariables[0], 0);
}

TEST(ExecuteValueStatement, WordOfATextLine) {
  struct Case {
    const char* statement;
    std::string input;
    int32_t k1, k2, kn, le;  // -999999: not assigned
    int nextByte;            // -1: the input is at its end
  };
  const std::string longWord = std::string(300, 'X') + " ";
  const Case cases[] = {
      {"UW:K1=K2,KN,LE;", "STARTCHAR C00\n", 0x53544152, 0x54434841, 9, ' ', 'C'},
      {"UW:K1=K2,KN,LE;", "BBX\r\n", 0x424258, 0, 3, '\r', '\n'},
      {"UW:K1=K2,KN,LE;", "\nX", 0, 0, 0, '\n', 'X'},
      // A tab and control bytes are bytes of the word.
      {"UW:K1=K2,KN,LE;", std::string("A\tB\x01\0C D", 8), 0x41094201, 0x0043, 6, ' ', 'D'},
      {"UW:K1=K2,KN,LE;", "END", 0x454E44, 0, 3, -1, -1},
      {"UW:K1=K2,KN,LE;", longWord, 0x58585858, 0x58585858, 300, ' ', -1},
      {"UW:K1=K2,KN,LE;", "\xFF\xFE\xFD\xFC\n", -0x10204, 0, 4, '\n', -1},
      {"UW:K1;", "ENCODING 5\n", 0x454E434F, -999999, -999999, -999999, '5'},
      {"UW:K1,K2,\"Keyword\";", "ENCODING 5\n", 0x454E434F, 0x44494E47, -999999, -999999, '5'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement + (" on " + c.input.substr(0, 20)));
    ScratchDirectory dir;
    auto p = std::make_unique<Program>();
    script::ResetParameterTable(*p);
    OpenInput(*p, dir, Bytes(c.input));
    UseScript(*p, std::string(c.statement) + ".");
    script::ExecuteValueStatement(*p);
    EXPECT_EQ(ValueOf(*p, "K1"), c.k1);
    EXPECT_EQ(ValueOf(*p, "K2"), c.k2);
    EXPECT_EQ(ValueOf(*p, "KN"), c.kn);
    EXPECT_EQ(ValueOf(*p, "LE"), c.le);
    EXPECT_EQ(script::CursorChar(p->script), ';');
    if (c.nextByte >= 0) {
      EXPECT_EQ(NextInputByte(*p), c.nextByte);
    } else {
      EXPECT_FALSE(transfer::InputLeft(*p));
    }
    EXPECT_FALSE(p->transfer.input.ReadPastEnd);
    transfer::CloseFontInput(*p);
  }
}

TEST(ExecuteValueStatement, WordsAndSignedNumbersInALoop) {
  // Each line's words until the end of the file, and D- run again from its decoded form.
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  script::SectionHooks hooks;
  hooks.StreamPosition = transfer::InputPosition;
  auto run = [&](std::string_view body, std::string_view input) {
    UseScript(*p, "N,\"T\";E;KI;" + std::string(body) + "EI;.");
    script::PrepareConfiguration(*p);
    OpenInput(*p, dir, Bytes(input));
    p->script.ScriptCursor = p->script.InputSections[2].start;
    EXPECT_EQ(script::RunSection(*p, 'I', ';', hooks), script::RunEnd::EndStatement);
  };
  run("A:NW=0;L1;UW:K1=K2,KN,LE;A:NW=NW+1;A:SK=SK+KN;J1,LE,NE,-1;UW:K1=K2,KN,LE;", "AB CD\r\nEF");
  EXPECT_EQ(ValueOf(*p, "NW"), 4);  // AB, CD, the empty word before the line feed, EF
  EXPECT_EQ(ValueOf(*p, "SK"), 6);
  // At the end of the file a word reads nothing.
  EXPECT_EQ(ValueOf(*p, "K1"), 0);
  EXPECT_EQ(ValueOf(*p, "LE"), -1);
  EXPECT_FALSE(p->transfer.input.ReadPastEnd);
  transfer::CloseFontInput(*p);

  run("L1;D-:NV;A:SU=SU+NV;A:NN=NN+1;J1,NN,LT,4;", "1 -2 30 -4\n");
  EXPECT_EQ(ValueOf(*p, "SU"), 25);
  EXPECT_EQ(NextInputByte(*p), '\n');
  transfer::CloseFontInput(*p);
}

TEST(ExecuteValueStatement, TextUpToATerminator) {
  struct Case {
    const char* statement;
    const char* text;
    int nextByte;
  };
  for (const Case c : {Case{"Q:TX=$0D,;", "HELLO", 0x0D}, Case{"Q:TX=,3;", "HEL", 'L'},
                       Case{"Q:TX=,;", "HELLO\r\n", -1}}) {
    SCOPED_TRACE(c.statement);
    ScratchDirectory dir;
    auto p = std::make_unique<Program>();
    script::ResetParameterTable(*p);
    OpenInput(*p, dir, Bytes("HELLO\r\n"));
    UseScript(*p, std::string(c.statement) + ".");
    script::ExecuteValueStatement(*p);
    EXPECT_EQ(TextOf(*p, "TX").substr(0, std::strlen(c.text)), c.text);
    if (c.nextByte >= 0) {
      EXPECT_EQ(NextInputByte(*p), c.nextByte);
    }
    transfer::CloseFontInput(*p);
  }
}

TEST(ExecuteValueStatement, TextWithoutMemoryEndsTheSection) {
  ScratchDirectory dir;
  TypedProgram p("\r");
  script::ResetParameterTable(*p);
  OpenInput(*p, dir, Bytes("HELLO\r\n"));
  UseScript(*p, "Q:TX=,;A:XX=1;.");
  p->platform.memory.budget = p->platform.memory.inUse;
  script::ExecuteValueStatement(*p);
  EXPECT_TRUE(script::AtScriptEnd(p->script));
  EXPECT_NE(platform::RowText(p->platform.console, 1).find("m05: Value too large or not enough memory."),
            std::string::npos);
  EXPECT_EQ(TextOf(*p, "TX"), "<none>");
  transfer::CloseFontInput(*p);
}

TEST(ExecuteValueStatement, InputSectionBodyOfTheWorkedExample) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  script::ResetParameterTable(*p);
  OpenInput(*p, dir, Bytes(std::string("\x00\x5F", 2) + "ROMAN" + std::string(1, '\0') + "12 \n"));
  UseScript(*p, ";I:NC,\"Number of characters\";Q:FN=0,40,\"Font name\";D:SZ;A:CW=SZ/2;.");
  script::SectionHooks hooks;
  hooks.StreamPosition = transfer::InputPosition;
  EXPECT_EQ(script::RunSection(*p, 'I', ';', hooks), script::RunEnd::ScriptEnd);
  EXPECT_EQ(ValueOf(*p, "NC"), 95);
  EXPECT_EQ(TextOf(*p, "FN"), "ROMAN");
  EXPECT_EQ(ValueOf(*p, "SZ"), 12);
  EXPECT_EQ(ValueOf(*p, "CW"), 6);
  EXPECT_EQ(NextInputByte(*p), ' ');
  EXPECT_EQ(script::TextCharacters(p->table.text[2].description), "Font name");
  transfer::CloseFontInput(*p);
}

TEST(ReadQuotedText, UnclosedTextStopsAtTheFinalPoint) {
  auto p = std::make_unique<Program>();
  UseScript(*p, "\"abc.");
  const uint8_t* text = script::ReadQuotedText(*p);
  EXPECT_EQ(script::TextCharacters(text), "abc");
  EXPECT_TRUE(script::AtScriptEnd(p->script));
  EXPECT_EQ(p->script.ScriptBuffer[4], '.');
  // At the final "." nothing is written.
  EXPECT_EQ(script::ReadQuotedText(*p)[0], 0);
  EXPECT_EQ(p->script.ScriptBuffer[4], '.');
}

}  // namespace

namespace {

// AD reads one dot of the current character in any data format; a place outside the
// character reads 0, also where format 1 pads a row with bits of its last byte.
TEST(ExecuteValueStatement, DotReadInEveryFormat) {
  const font_testing::Picture picture{"X.........", ".X.......X", "..X.......", "XXXXXXXXXX"};
  struct Case {
    const char* at;
    int32_t value;
  };
  const Case cases[] = {{"0,0", 1}, {"1,0", 0}, {"1,1", 1}, {"9,1", 1}, {"5,3", 1}, {"2,2", 1}, {"3,2", 0},
                        {"10,0", 0}, {"10,1", 0}, {"-1,0", 0}, {"0,4", 0}, {"0,-1", 0}, {"9", 0}};
  for (const font_testing::Format format : {font_testing::Format{1, 8, 1}, font_testing::Format{2, 8, 1},
                                             font_testing::Format{3, 2, 2}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(format.DF) + ": " + c.at);
      TypedProgram p("");
      script::ResetParameterTable(*p);
      ASSERT_TRUE(font_testing::MakeCharacter(*p, 65, format, picture));
      if (format.DF == 1) p->font.current.DotData[1] |= 0x3F;  // the padding bits of row 0
      UseScript(*p, std::string("AD:DV=") + c.at + ";.");
      script::ExecuteValueStatement(*p);
      EXPECT_EQ(ValueOf(*p, "DV"), c.value);
      EXPECT_EQ(script::CursorChar(p->script), ';');
    }
  }
}

// Output O: the next item of the current character's mapping in the name and EE 0; after
// the last, -1 and EE 1. Every form of the head and name reads alike, the cursor left on
// the separator after the name.
TEST(ExecuteMappingStatement, OutputReadsTheNextItemInEveryForm) {
  struct Case {
    const char* statement;
    const char* name;
    uint16_t end;
  };
  const Case cases[] = {{"O:UV;", "UV", 4},   {"O:UV,\"x\";", "UV", 4}, {"O:UV=;", "UV", 4},
                        {"OX:UV;", "UV", 5},  {"O:UVW;", "UV", 5},      {"O::V;", ":V", 4}};
  for (const Case& c : cases) {
    auto program = std::make_unique<Program>();
    Program& p = *program;
    script::ResetParameterTable(p);
    ASSERT_TRUE(font_testing::MakeBlank(p, 65, {}, 8, 8));
    p.font.store.slots[65].unicode = {0x41, font::kSequenceMark, 0x42};
    UseScript(p, std::string(c.statement) + ".");
    const auto name = script::ToParameterName(static_cast<uint8_t>(c.name[0]), static_cast<uint8_t>(c.name[1]));
    for (const int32_t item : {0x41, -2, 0x42, -1, -1}) {
      p.script.ScriptCursor = 0;
      script::ExecuteMappingStatement(p, false);
      EXPECT_EQ(p.script.ScriptCursor, c.end) << c.statement;
      ASSERT_EQ(script::FindParameter(p.table, name), script::ParameterKind::Numeric) << c.statement;
      EXPECT_EQ(p.table.numeric[p.table.CurrentSlot].value, item) << c.statement;
      EXPECT_EQ(p.table.numeric[script::kSlotEE].value, item == -1 ? 1 : 0) << c.statement;
    }
  }
}

TEST(ExecuteResizeStatement, ConvertsOrResizesTheCurrentCharacter) {
  struct Case {
    const char* statement;
    uint8_t DF;
    uint16_t CW, CH;
    uint8_t PW, YD;
  };
  const Case cases[] = {
      {"V,2;", 2, 16, 16, 8, 1},
      {"V,,16,24;", 1, 16, 24, 8, 1},
      {"V,3,,,24,2;", 3, 16, 16, 24, 2},
      {"V;", 1, 16, 16, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    TypedProgram p("");
    script::ResetParameterTable(*p);
    ASSERT_TRUE(font_testing::MakeBlank(*p, 0, {}, 16, 16));
    font::SetDot(*p, 3, 5, true);
    UseScript(*p, std::string(c.statement) + ".");
    script::ExecuteResizeStatement(*p);
    EXPECT_EQ(script::CursorChar(p->script), ';');
    const font::CurrentCharacter& now = p->font.current;
    EXPECT_EQ(now.DF, c.DF);
    EXPECT_EQ(now.CW, c.CW);
    EXPECT_EQ(now.CH, c.CH);
    EXPECT_EQ(now.PW, c.PW);
    EXPECT_EQ(now.YD, c.YD);
    EXPECT_TRUE(font::GetDot(*p, 3, 5));
    EXPECT_FALSE(font::GetDot(*p, 4, 5));
    // The table follows the character.
    EXPECT_EQ(ValueOf(*p, "DF"), c.DF);
    EXPECT_EQ(ValueOf(*p, "CH"), c.CH);
    EXPECT_EQ(ValueOf(*p, "DL"), now.DL);
  }
}

TEST(ExecuteResizeStatement, TargetTooLargeChangesNothing) {
  TypedProgram p("");
  script::ResetParameterTable(*p);
  ASSERT_TRUE(font_testing::MakeBlank(*p, 0, {}, 16, 16));
  UseScript(*p, "V,,64,64;.");
  p->platform.memory.budget = p->platform.memory.inUse + 256;
  script::ExecuteResizeStatement(*p);
  EXPECT_NE(platform::RowText(p->platform.console, 1).find("Not enough memory."), std::string::npos);
  EXPECT_EQ(p->font.current.CW, 16);
  EXPECT_EQ(ValueOf(*p, "CW"), 16);
}

// VF places the character in the font cell by its offsets, then applies the fields.
TEST(ExecuteResizeStatement, FitToTheFontCellKeepsEachDotInItsPlace) {
  TypedProgram p("");
  script::ResetParameterTable(*p);
  ASSERT_TRUE(font_testing::MakeCharacter(*p, 65, {2, 8, 1}, {"X..", ".X.", "..X"}));
  font::CurrentCharacter& c = p->font.current;
  p->font.cell.FW = 8;
  p->font.cell.FH = 6;
  p->font.cell.BL = 5;
  c.LO = 2;  // two columns in from the left edge of the cell
  c.TO = 4;  // its top four rows above the baseline: row 1 of the cell
  UseScript(*p, "VF,1;.");
  script::ExecuteResizeStatement(*p);
  EXPECT_EQ(script::CursorChar(p->script), ';');
  EXPECT_EQ(c.DF, 1);
  EXPECT_EQ(font_testing::PictureOf(*p),
            (font_testing::Picture{"........", "..X.....", "...X....", "....X...", "........", "........"}));
  EXPECT_EQ(c.LO, 0);
  EXPECT_EQ(c.TO, 5);
}

}  // namespace
