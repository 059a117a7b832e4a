// The parameter editor: entries, operations and the changes they make.
#include "screens/parameter_editor.h"

#include <gtest/gtest.h>

#include "design/display_layout.h"
#include "font/kept_texts.h"
#include "screens_fixture.h"
#include "transfer/code_page.h"

namespace {

using screens::ParameterEditor;
using screens::ScreenKind;
using screens_testing::Format;
using screens_testing::MakeBlank;
using screens_testing::MakeCharacter;
using screens_testing::PictureOf;
using screens_testing::ScreenProgram;

// Runs the editor of the kind until the keys' final Esc; all keys must be used.
void Edit(ScreenProgram& p, ScreenKind kind = ScreenKind::Character) {
  ParameterEditor(*p, kind);
  EXPECT_EQ(p.StepsLeft(), 0u);
  EXPECT_EQ(p->shell.PendingKey, 0);
}

TEST(ParameterEditor, OffsetForAllCodesChangesEveryCharacterOnce) {
  ScreenProgram p("1yto5\n<Esc>");
  MakeBlank(*p, 0x41, Format{}, 8, 8);
  MakeBlank(*p, 0x30, Format{}, 8, 8);
  Edit(p);
  EXPECT_EQ(p->font.current.CurrentCode, 0x30);
  for (uint8_t code : std::initializer_list<uint8_t>{0x00, 0x30, 0x41}) {
    ASSERT_TRUE(font::SelectCharacter(*p, code));
    EXPECT_EQ(p->font.current.TO, 5);
  }
  EXPECT_TRUE(p.Shows(" 1.Apply next change to all codes: No"));
}

TEST(ParameterEditor, SizesLeaveTheApplyToAllFlagSet) {
  ScreenProgram p("1yaw12\n<Esc>");
  Edit(p);
  EXPECT_EQ(p->font.cell.AW, 12);
  EXPECT_TRUE(p.Shows(" AW.Size A width: 12"));
  EXPECT_TRUE(p.Shows(" 1.Apply next change to all codes: Yes"));
  EXPECT_EQ(p->table.numeric[39].value, 12);  // the table mirrors the change
}

TEST(ParameterEditor, FormatChangeConvertsWithTheCurrentWiresAndPasses) {
  ScreenProgram p3("df3<Esc>"), p4("df4<Esc>");
  for (ScreenProgram* p : {&p3, &p4}) {
    MakeCharacter(**p, 0x41, Format{1, 9, 2}, {"X..", ".X.", "..X"});
    Edit(*p);
  }
  EXPECT_EQ(p3->font.current.DF, 3);
  EXPECT_EQ(p3->font.current.PW, 9);
  EXPECT_EQ(p3->font.current.YD, 2);
  EXPECT_EQ(p3->font.current.DL, 2 * 3 * 2);
  EXPECT_EQ(PictureOf(*p3), (font_testing::Picture{"X..", ".X.", "..X"}));
  EXPECT_EQ(p4->font.current.DF, 1);
}

TEST(ParameterEditor, PassesAcceptOneToThree) {
  ScreenProgram p4("yd4<Esc>"), p2("yd2<Esc>");
  for (ScreenProgram* p : {&p4, &p2}) {
    MakeCharacter(**p, 0x41, Format{3, 8, 1}, {"X.", ".X"});
    Edit(*p);
  }
  EXPECT_EQ(p4->font.current.YD, 1);
  EXPECT_EQ(p2->font.current.YD, 2);
  EXPECT_EQ(PictureOf(*p2), (font_testing::Picture{"X.", ".X"}));
}

TEST(ParameterEditor, WidthEntriesThatAreNoNumbersChangeNothing) {
  const std::pair<const char*, uint16_t> cases[] = {
      {"cw12x\n<Esc>", 8}, {"cw\n<Esc>", 8}, {"cw0\n<Esc>", 8}, {"cw65536\n<Esc>", 8},
      {"cw$10\n<Esc>", 16}, {"ch 3\n<Esc>", 3}};
  for (const auto& [keys, size] : cases) {
    ScreenProgram p(keys);
    MakeCharacter(*p, 0x41, Format{}, {"X.......", "XXXXXXXX", "..X....."});
    Edit(p);
    const bool height = keys[1] == 'h';
    EXPECT_EQ(height ? p->font.current.CH : p->font.current.CW, size) << keys;
    EXPECT_EQ(PictureOf(*p)[0].substr(0, 8), "X.......") << keys;
  }
}

TEST(ParameterEditor, ResizeToSizeA) {
  ScreenProgram p("aw8\nah8\n4<Esc>");
  MakeBlank(*p, 0x41, Format{}, 16, 16);
  font::SetDot(*p, 4, 2, true);
  Edit(p);
  EXPECT_EQ(p->font.current.CW, 8);
  EXPECT_EQ(p->font.current.CH, 8);
  EXPECT_TRUE(font::GetDot(*p, 2, 1));
  EXPECT_EQ(p->font.current.TO, 7);
}

TEST(ParameterEditor, CodeChangeOntoAnEmptyCodeMovesTheCharacterSilently) {
  ScreenProgram p("cc41<Esc>");
  MakeCharacter(*p, 0x30, Format{}, {"XX"});
  Edit(p);
  EXPECT_EQ(p->font.current.CurrentCode, 0x41);
  EXPECT_EQ(p->font.store.slots[0x30].record, nullptr);
  EXPECT_EQ(PictureOf(*p), (font_testing::Picture{"XX"}));
  EXPECT_EQ(p->table.numeric[9].value, 0x41);
  EXPECT_FALSE(p.Shows("Old data"));
}

TEST(ParameterEditor, CodeChangeOntoAnExistingCodeAsksFirst) {
  ScreenProgram esc("cc41<Esc><Esc>"), select("cc41s<Esc>"), replace("cc41r\n<Esc>"),
      other("cc41<F5><Esc>");
  for (ScreenProgram* p : {&esc, &select, &replace, &other}) {
    MakeCharacter(**p, 0x41, Format{}, {"X."});
    MakeCharacter(**p, 0x30, Format{}, {".X"});
    Edit(*p);
  }
  for (ScreenProgram* p : {&esc, &other}) {
    EXPECT_EQ((*p)->font.current.CurrentCode, 0x30);
    EXPECT_NE((*p)->font.store.slots[0x41].record, nullptr);
  }
  EXPECT_EQ(select->font.current.CurrentCode, 0x41);
  EXPECT_EQ(PictureOf(*select), (font_testing::Picture{"X."}));
  EXPECT_NE(select->font.store.slots[0x30].record, nullptr);
  EXPECT_EQ(replace->font.current.CurrentCode, 0x41);
  EXPECT_EQ(PictureOf(*replace), (font_testing::Picture{".X"}));
  EXPECT_EQ(replace->font.store.slots[0x30].record, nullptr);
}

TEST(ParameterEditor, NextAndPrecedingCharacterWrapAround) {
  ScreenProgram p("+++-<Esc>");
  MakeBlank(*p, 0xF0, Format{}, 8, 8);
  MakeBlank(*p, 0x41, Format{}, 8, 8);
  Edit(p);  // 41 -> F0 -> 00 -> 41 -> 00
  EXPECT_EQ(p->font.current.CurrentCode, 0x00);
}

TEST(ParameterEditor, StepsAndOperationsOnAnEmptyStoreChangeNothing) {
  ScreenProgram p("+-4to3\n<Esc>");
  font::DeleteCharacter(*p, 0);
  Edit(p);
  EXPECT_EQ(p->font.current.CurrentCode, 0);
  EXPECT_EQ(p->font.store.slots[0].record, nullptr);
}

TEST(ParameterEditor, LeavesWithAFunctionKey) {
  ScreenProgram p("<F2>");
  ParameterEditor(*p, ScreenKind::Font);
  EXPECT_EQ(p->shell.PendingKey, 60);
}

TEST(ParameterEditor, OperationOneOnTheConfigurationScreenShowsTheFontScreen) {
  ScreenProgram p("1<Esc>");
  Edit(p, ScreenKind::Configuration);
  EXPECT_TRUE(p.Shows("Font Parameters:"));
  ScreenProgram font("12<Esc>");
  Edit(font, ScreenKind::Font);
  EXPECT_TRUE(font.Shows("Font Parameters:"));
}

TEST(ParameterEditor, DesignMacroEntry) {
  ScreenProgram p("2yR3D\n2n<Esc>");
  Edit(p);
  const auto& macro = p->design.DesignMacro;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(macro.data() + 1), macro[0]), "R3D");
}

TEST(ParameterEditor, CharacterVariableOfTheScriptChangesEveryCharacter) {
  ScreenProgram p("1ywd-9\nnu$20\nnt\n<Esc>");
  p->table.numeric[1].name = screens_testing::Name("WD");
  p.Describe(1, "WD", "Width class");
  script::SetNumericParameter(*p, screens_testing::Name("NU"), 1);
  p.Describe(45, "NU", "A number");
  script::SetNumericParameter(*p, screens_testing::Name("NT"), 1);  // no description
  MakeBlank(*p, 0x41, Format{}, 8, 8);
  Edit(p);
  for (uint8_t code : std::initializer_list<uint8_t>{0x00, 0x41}) {
    ASSERT_TRUE(font::SelectCharacter(*p, code));
    EXPECT_EQ(p->font.current.CharacterVariables[0], -9);
  }
  EXPECT_EQ(p->table.numeric[45].value, 32);
  EXPECT_EQ(p->table.numeric[46].value, 1);
}

TEST(ParameterEditor, TextVariableOfTheScript) {
  ScreenProgram p("t1New title\n<Esc>");
  p.DescribeText(2, "T1", "Title", "Old");
  Edit(p, ScreenKind::Font);
  EXPECT_TRUE(p.Shows(" T1.Title: New title"));
}

TEST(ParameterEditor, FontCellEntries) {
  ScreenProgram p("fw0\nfh40\nbl$ffff\noo1ootoo7<Esc>");
  Edit(p, ScreenKind::Font);
  const font::FontCell& f = p->font.cell;
  EXPECT_EQ(f.FW, 0);
  EXPECT_EQ(f.FH, 40);
  EXPECT_EQ(f.BL, 65535);
  EXPECT_EQ(f.OO, 1);
}

TEST(ParameterEditor, NewFontCellValuesDropTheKeptTexts) {
  const std::pair<const char*, bool> cases[] = {
      {"fw12\n<Esc>", true},  {"fh40\n<Esc>", true}, {"bl3\n<Esc>", true},  {"oo1<Esc>", true},
      {"fw16\n<Esc>", false},  // the value it had
      {"oo0<Esc>", false},     {"fwx\n<Esc>", false}, {"aw5\n<Esc>", false},
  };
  const uint8_t header[] = "FONT x";
  for (const auto& [keys, dropped] : cases) {
    ScreenProgram p(keys);
    ASSERT_TRUE(font::SetKeptText(*p, screens_testing::Name("HD"), header, 6));
    Edit(p, ScreenKind::Font);
    EXPECT_EQ(font::FindKeptText(p->font, screens_testing::Name("HD")) == nullptr, dropped) << keys;
  }
}

TEST(ParameterEditor, DisplayAndMouseEntries) {
  ScreenProgram p("hddaanys2\nys12\nms0\nmf5\n<Esc>");
  Edit(p, ScreenKind::Configuration);
  EXPECT_EQ(p->shell.HD, 0);
  EXPECT_EQ(p->design.AA, 0);
  EXPECT_EQ(p->display.YS, 12);
  EXPECT_EQ(p->design.MS, 36);
  EXPECT_EQ(p->design.MF, 5);
  EXPECT_TRUE(p.Shows(" HD.Character codes in: Decimal"));
}

TEST(ParameterEditor, AdapterPromptRepeatsForUnknownNamesAndKeepsTheDetectedOne) {
  ScreenProgram p("gaCga\n\ngacga\nqp4<Esc>");
  p->platform.adapterName = "EGA";
  Edit(p, ScreenKind::Configuration);
  EXPECT_EQ(p->display.GraphicsDriver, 1);
  EXPECT_EQ(p->display.GraphicsMode, 4);
  EXPECT_TRUE(p->display.MonochromeDisplay);
  EXPECT_EQ(p->display.GridAreaWidth, 568);
  EXPECT_TRUE(p.Shows(" GA.Graphics Adaptor: CGA"));

  ScreenProgram keep("ga\n<Esc>");
  keep->platform.adapterName = "EGA";
  Edit(keep, ScreenKind::Configuration);
  EXPECT_EQ(keep->display.GraphicsDriver, 3);
  EXPECT_EQ(keep->display.HighestPalette, 0);
}

TEST(ParameterEditor, CodePageEntryKeepsTheLastKnownPageAndShowsItsLineWhileOneIsSet) {
  ScreenProgram p("cpKOI8-R\ncpNO-SUCH-PAGE\n\n<Esc>");
  p->platform.console.keepTranscript = true;
  EXPECT_FALSE(p.Shows("CP."));
  Edit(p, ScreenKind::Configuration);
  EXPECT_NE(p->platform.console.transcript.find(
                " iconv knows no code page NO-SUCH-PAGE. Hit Return to continue."),
            std::string::npos);
  EXPECT_EQ(p->transfer.codePage.name, "KOI8-R");
  EXPECT_EQ(p->transfer.codePage.characters[0xC1], U'\u0430');
  EXPECT_EQ(p.Row(13).substr(0, 40), " CP.Code page of loads: KOI8-R          ");

  ScreenProgram none("cp\n<Esc>");
  ASSERT_TRUE(transfer::ChooseCodePage(none->transfer.codePage, "CP437"));
  Edit(none, ScreenKind::Configuration);
  EXPECT_EQ(none->transfer.codePage.name, "");
  EXPECT_FALSE(none.Shows("CP."));
}

TEST(ParameterEditor, ColoursWithinTheirRanges) {
  ScreenProgram p("q115\nq216\nq07\nq5300\nq47\nq62\n<Esc>");
  Edit(p, ScreenKind::Configuration);
  const design::DisplaySettings& d = p->display;
  EXPECT_EQ(d.Q1, 15);
  EXPECT_EQ(d.Q2, 5);
  EXPECT_EQ(d.Q0, 7);
  EXPECT_EQ(d.Q5, 1);
  EXPECT_EQ(d.Q4, 7);
  EXPECT_EQ(d.Q6, 2);
  EXPECT_EQ(p->platform.console.borderColour, 7);
}

TEST(ParameterEditor, NoColoursOnATwoColourAdapter) {
  ScreenProgram p("q1q5qp<Esc>");
  p->display.GraphicsDriver = 7;
  design::ComputeGraphicsLayout(p->display);
  Edit(p, ScreenKind::Configuration);
  EXPECT_EQ(p->display.Q1, 3);
}

}  // namespace
