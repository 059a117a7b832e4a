// The load, save and printer screens driven by keys, with a configuration in force.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "font/character_store.h"
#include "font/glyph_pages.h"
#include "font/font_fixture.h"
#include "font/glyph_pages.h"
#include "font/kept_texts.h"
#include "frontend/headless.h"
#include "platform/screen_text.h"
#include "script/configuration_file.h"
#include "script/loaded_script.h"
#include "script/sections.h"
#include "shell/main_menu.h"
#include "support/scratch_directory.h"
#include "transfer/load_screen.h"
#include "transfer/printer_screen.h"
#include "transfer/save_screen.h"

namespace {

using testing_support::ScratchDirectory;

// The headless front-end, keeping the screen of every wait for input.
struct RecordingFrontend : frontend::HeadlessFrontend {
  // One entry for each wait, oldest first: front() is what stood there before the first key was
  // taken, back() what stood there at the last wait.
  std::vector<std::string> screens;
  // The screen is copied before the base class handles the wait, so the entry shows what the next
  // key answers and not what that key brings about.
  void WaitForInput(platform::Platform& p) override {
    screens.push_back(platform::ScreenText(p.console));
    HeadlessFrontend::WaitForInput(p);
  }
};

// Every test gets its own program with the default script, a front-end fed from a key script and a
// scratch directory. Tests queue keys, put a configuration in force, run one screen and then look
// at the screens, the font, the files and PendingKey.
struct TransferScreens : ::testing::Test {
  std::unique_ptr<Program> program = std::make_unique<Program>();
  // Bound to the object program owns, so program has to be declared before it.
  Program& p = *program;
  RecordingFrontend frontend;
  ScratchDirectory dir;

  void SetUp() override {
    p.platform.frontend = &frontend;
    // What the program prints lands in this file, where the tests read the bytes back.
    p.platform.printer.target = dir.File("printer.prn");
    script::InstallDefaultScript(p);
    script::PrepareConfiguration(p);  // the start-up's blank character 0 with it
  }
  // Keys may be queued once for several runs, each run taking up where the one before stopped. A
  // key script that does not parse fails the test here, with the parser's message.
  void Keys(std::string_view keys) {
    std::string error;
    ASSERT_TRUE(frontend::ParseKeyScript(keys, frontend.script, error)) << error;
  }
  // Puts the compacted script in force as a loaded configuration.
  void Configure(std::string_view compacted) {
    // The script has to be in place before it is prepared, since preparing works on the script in
    // force.
    testing_support::UseScript(p, compacted);
    script::PrepareConfiguration(p);
  }
  // Looks through the screens of all waits since the list was last cleared. Rows are separated by
  // newlines, so the text has to lie within one row to be found.
  bool AnyScreenShows(std::string_view text) const {
    for (const std::string& screen : frontend.screens)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }
  // Rows count from 1: for row 3 the loop steps over two newlines. The row must exist, because a
  // failed find gives npos, and npos + 1 is 0, the top of the screen again. A last row without a
  // newline is returned up to its end.
  std::string Row(const std::string& screen, int row) const {
    size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
  }
};

// With the default script item 1 is not on offer, so choosing it brings up the message; Return
// answers that and Esc leaves the screen.
TEST_F(TransferScreens, WithoutConfigurationOnlyTheTextFilesAreOffered) {
  Keys("1\n<Esc>");
  transfer::RunLoadScreen(p);
  ASSERT_FALSE(frontend.screens.empty());
  const std::string& first = frontend.screens.front();
  EXPECT_EQ(Row(first, 1), " CF.Configuration file: quillet.qlc");
  EXPECT_EQ(Row(first, 5), " CC.Current character code (hex): 00");
  EXPECT_EQ(Row(first, 7), "");
  EXPECT_EQ(Row(first, 9), " To obtain more functions, a configuration file must be loaded.");
  EXPECT_EQ(Row(first, 10), " Enter CF to specify configuration file name.");
  EXPECT_EQ(Row(first, 14), "  7.Load current character from matrix of 1's and 0's");
  EXPECT_EQ(Row(first, 16), "  9.Load current character from file of hexadecimal");
  EXPECT_EQ(Row(first, 25), " F1-Design F3-Char F5-Font F7-Config F9-Exit F2-Codes F6-Save F8-Print F10-DOS");
  EXPECT_TRUE(AnyScreenShows(
      "║ You must first load a configuration file.  See QL513.DOC for information."));
  // Had the message not appeared or Esc not ended the screen, the number of keys used would
  // differ.
  EXPECT_EQ(frontend::StepsLeft(frontend), 0u);
}

// Item 5 makes character 65 one row of eight dots, which G fills with the file's first byte, 0x81.
// The operands of EI5 then act: 1 asks for the design screen, 0 discards the placeholder in slot
// 0.
TEST_F(TransferScreens, ScriptItemEndingWithScreenAndDiscardOpensTheDesignScreen) {
  Configure("N,\"T\";E;KI5,\"Bitmap\";A:CW=8;A:CH=1;C,65;G;EI5,1,0;.");
  const std::string font = dir.Write("font.dat", std::string("\x81\n"));
  Keys("fi" + font + "\n5");
  transfer::RunLoadScreen(p);
  EXPECT_EQ(Row(frontend.screens.back(), 12), "  5.Bitmap");
  EXPECT_EQ(p.shell.PendingKey, shell::menu::Design);
  EXPECT_EQ(p.font.store.slots[0].record, nullptr);
  EXPECT_EQ(p.font.current.CurrentCode, 65);
  EXPECT_EQ(p.font.current.DotData[0], 0x81);
}

// Each case runs one item and checks two results of its end statement: the screen asked for
// through PendingKey, and whether slot 0 still holds a record.
TEST_F(TransferScreens, EndStatementsChooseTheNextScreenAndThePlaceholder) {
  struct Case {
    std::string sections;
    char item;
    uint8_t pendingKey;
    bool placeholderKept;
  };
  // Common to all cases but the last, which defines character 0 in place of 65 and so must keep
  // slot 0 even after a whole-font load.
  const std::string body = "A:CW=8;A:CH=1;C,65;G;";
  const Case cases[] = {
      {"KS;" + body + "ESL;", '4', shell::menu::Design, true},
      {"KS;" + body + "ES;", '4', shell::menu::Load, true},
      {"KI5,\"B\";" + body + "EI5,1;", '5', shell::menu::Design, true},
      {"KI5,\"B\";" + body + "EI5,3;", '5', shell::menu::CharacterParameters, true},
      {"KI5,\"B\";" + body + "EI5,11;", '5', shell::menu::Load, true},
      {"KI5,\"B\";" + body + "EI5,0,0;", '5', shell::menu::Load, false},
      {"KI;" + body + "EI;KT;ET;", '1', shell::menu::Load, false},
      {"KI;" + body + "EI;KT;ET;", '2', shell::menu::Load, true},
      {"KI;A:CW=8;A:CH=1;C,0;G;ET;", '1', shell::menu::Load, true},  // the font defines 0
  };
  // Setting the name directly saves the fi keys, so each run needs just the one key of its item.
  p.shell.InputFileName = dir.Write("font.dat", std::string("\x81\n"));
  std::string keys;
  for (const Case& c : cases) keys += c.item;
  Keys(keys);
  for (const Case& c : cases) {
    Configure("N,\"T\";E;" + c.sections + ".");
    transfer::RunLoadScreen(p);
    EXPECT_EQ(p.shell.PendingKey, c.pendingKey) << c.sections;
    EXPECT_EQ(p.font.store.slots[0].record != nullptr, c.placeholderKept) << c.sections;
    // The same file serves every case, so this also shows that each run reads it from the start.
    EXPECT_EQ(p.font.current.DotData[0], 0x81) << c.sections;
  }
}

// QK:HD=10 keeps the bytes up to and including the first byte 10, here "one\n", and leaves 0x81
// for G. Item 2 runs just the header between KI and EI; item 1 goes on to the character.
TEST_F(TransferScreens, KeptTextsBelongToTheFontAndAWholeFontLoadDropsThem) {
  const std::string sections = "E;KI;QK:HD=10;EI;A:CW=8;A:CH=1;C,65;G;KT;ET;.";
  p.shell.InputFileName = dir.Write("font.dat", std::string("one\n\x81"));
  const auto kept = [this] {
    const font::KeptText* text = font::FindKeptText(p.font, script::ToParameterName('H', 'D'));
    return text == nullptr ? std::string("<none>") : std::string(reinterpret_cast<const char*>(text->block), text->length);
  };
  struct Step {
    // A null pointer leaves the configuration of the step before in force.
    const char* configuration;  // chosen before the item runs
    char item;
    const char* kept;
  };
  const Step steps[] = {
      {"A", '2', "one\n"},
      {nullptr, '2', "one\none\n"},  // the header alone appends
      {"B", '2', "one\none\none\n"},  // another configuration keeps them
      {nullptr, '1', "one\n"},        // the whole font begins afresh
  };
  std::string keys;
  for (const Step& step : steps) keys += step.item;
  Keys(keys);
  for (const Step& step : steps) {
    // A and B differ in the name given to N and in nothing else, so the third step tests the
    // change of configuration by itself.
    if (step.configuration != nullptr) Configure("N,\"" + std::string(step.configuration) + "\";" + sections);
    transfer::RunLoadScreen(p);
    EXPECT_EQ(kept(), step.kept) << step.item;
  }
  EXPECT_EQ(p.font.current.DotData[0], 0x81);
}

// The script never makes a character, so the load has none of its own to leave current and must
// fall back on one that was there before.
TEST_F(TransferScreens, WholeFontWithoutCharactersKeepsACharacterCurrent) {
  Configure("N,\"T\";E;KI;U:NC;EI;KT;ET;.");
  ASSERT_TRUE(font_testing::MakeBlank(p, 66, {}, 8, 8));
  // Makes the placeholder current, so that releasing it would leave the current character pointing
  // at a freed record if the load chose no other.
  ASSERT_TRUE(font::SelectCharacter(p, 0));
  const std::string font = dir.Write("font.dat", std::string("xy"));
  Keys("fi" + font + "\n1");
  transfer::RunLoadScreen(p);
  // The placeholder 0 is released; the first character left becomes current.
  EXPECT_EQ(p.font.store.slots[0].record, nullptr);
  EXPECT_EQ(p.font.current.CurrentCode, 66);
  // The code alone is not enough: the current character must point at the very record that slot 66
  // holds.
  EXPECT_EQ(p.font.current.record, p.font.store.slots[66].record);
}

// The script sets CC to 67 without a C statement to select it. Character 66 is there as well, so
// that taking the first character left, as when CC names none, would give the wrong answer.
TEST_F(TransferScreens, WholeFontThatLeavesCCOnAnotherCharacterSelectsIt) {
  Configure("N,\"T\";E;KI;A:CC=67;EI;KT;ET;.");
  ASSERT_TRUE(font_testing::MakeCharacter(p, 66, {}, {"X......."}));
  ASSERT_TRUE(font_testing::MakeCharacter(p, 67, {}, {"XX......", "XX......"}));
  ASSERT_TRUE(font::SelectCharacter(p, 0));
  const std::string font = dir.Write("font.dat", std::string("xy"));
  Keys("fi" + font + "\n1");
  transfer::RunLoadScreen(p);
  // The placeholder 0 that was current is released; the code CC names is current.
  EXPECT_EQ(p.font.store.slots[0].record, nullptr);
  EXPECT_EQ(p.font.current.CurrentCode, 67);
  EXPECT_EQ(p.font.current.record, p.font.store.slots[67].record);
  // Character 66 has one row and 67 has two, so the height and the dot at column 1, row 1 show
  // that the data of 67 came along with its code.
  EXPECT_EQ(p.font.current.CH, 2);
  EXPECT_TRUE(font::GetDot(p, 1, 1));
}

// The keys set the code to hexadecimal 41, name the file and run item 4, whose section ends at
// once with ESU. The last Return answers the message.
TEST_F(TransferScreens, CharacterNotFoundIsReported) {
  Configure("N,\"T\";E;KS;ESU;.");
  const std::string font = dir.Write("FONT.DAT", std::string("xy"));
  Keys("cc41fi" + font + "\n4\n");
  transfer::RunLoadScreen(p);
  EXPECT_TRUE(AnyScreenShows("║Character code 41 not found in " + font + " "));
  // A result of 0 means that the row begins with this text, frame character included.
  EXPECT_EQ(Row(frontend.screens.back(), 21).find("║ Hit Return to continue. "), 0u);
  EXPECT_EQ(p.shell.PendingKey, shell::menu::Load);
}

// The first name is found nowhere, so item 7 asks for another. The second has no directory and is
// found through the second entry of PATH.
TEST_F(TransferScreens, InputFileIsSearchedForOnThePath) {
  ScratchDirectory fonts;
  fonts.Write("pathfont.dat", std::string("0110\r\n"));
  const char* oldPath = std::getenv("PATH");
  // Copied before setenv is called, which may change or free the storage that getenv's pointer
  // refers to.
  const std::string saved = oldPath == nullptr ? "" : oldPath;
  ::setenv("PATH", ("/nonexistent:" + fonts.path.string()).c_str(), 1);
  Keys("finosuchfont\n7pathfont.dat\n");
  transfer::RunLoadScreen(p);
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(AnyScreenShows("║Font Input file not found. Enter filename or null to quit:"));
  // The name is replaced by the full path at which the file was found.
  EXPECT_EQ(p.shell.InputFileName, fonts.File("pathfont.dat"));
  // The file's row is 0110, so column 1 is set and column 0 is clear.
  EXPECT_TRUE(font::GetDot(p, 1, 0));
  EXPECT_FALSE(font::GetDot(p, 0, 0));
  EXPECT_EQ(p.shell.PendingKey, shell::menu::Design);
}

TEST_F(TransferScreens, EscStopsALoadAndKeepsWhatWasBegun) {
  // The prompt waits in the middle of the run; the Esc typed with its Return stops it.
  Configure("N,\"T\";E;KI;A:CW=8;A:CH=1;A:CC=65;C;G;#R:**,\"?\";A:CC=66;C;G;ET;.");
  const std::string font = dir.Write("font.dat", std::string("xyz"));
  Keys("fi" + font + "\n1<ahead>\n<Esc></ahead>");
  transfer::RunLoadScreen(p);
  EXPECT_EQ(p.shell.PendingKey, shell::menu::Load);
  EXPECT_EQ(p.transfer.input.buffer, nullptr);  // the input is closed
  // The first G gave 'x' to character 65 before the prompt. The statements after it, which would
  // make 66 from 'y', never run.
  ASSERT_NE(p.font.store.slots[65].record, nullptr);
  EXPECT_EQ(p.font.current.CurrentCode, 65);
  EXPECT_EQ(p.font.current.DotData[0], 'x');
  EXPECT_EQ(p.font.store.slots[66].record, nullptr);
  EXPECT_NE(p.font.store.slots[0].record, nullptr);  // no end processing
}

TEST_F(TransferScreens, PrinterChoicesSendTheirBytes) {
  // Five choices in turn: a text line, three hexadecimal strings and a form feed. In 1B4 the odd
  // last digit is dropped; "1b 45" pairs up as "1b" and " 4" and drops the 5.
  Keys("2ABC\n31B45\n31B4\n31b 45\n4");
  for (int choice = 0; choice < 5; ++choice) {
    transfer::RunPrinterScreen(p);
    EXPECT_EQ(p.shell.PendingKey, shell::menu::Print);
    EXPECT_EQ(p.transfer.EmitTarget, transfer::ToFile);
  }
  // A blank counts as a digit through its low four bits: ' ' - '0' is 32 - 48 = -16, whose low
  // four bits are 0, so " 4" becomes 0x04.
  const std::vector<uint8_t> blank4 = {0x1B, static_cast<uint8_t>(((' ' - '0') & 0xF) << 4 | 4)};
  std::vector<uint8_t> expected = {'A', 'B', 'C', 0x0D, 0x0A, 0x1B, 0x45, 0x1B};
  expected.insert(expected.end(), blank4.begin(), blank4.end());
  expected.push_back(0x0C);
  // The bytes of all five runs follow one another in the one file, so printing adds to it and does
  // not start it afresh.
  EXPECT_EQ(dir.Read("printer.prn"), expected);
  EXPECT_EQ(Row(frontend.screens.front(), 4), " All operations done to LPT1.");
  EXPECT_EQ(Row(frontend.screens.front(), 5),
            " For other devices, use DOS Mode command before invoking QL513.");
}

// A text line and its CR and LF share 255 bytes: after 254 characters there is room for CR alone,
// after 255 for neither. Hexadecimal digits are sent in pairs, and a single one left over is
// dropped.
TEST_F(TransferScreens, TestStringsAreCutAndPaired) {
  using Bytes = std::vector<uint8_t>;
  const std::string long254(254, 'a'), long255(255, 'b');
  const std::pair<std::string, Bytes> cases[] = {
      {"2\n", {0x0D, 0x0A}},
      {"2" + long254 + "\n", [&] { Bytes b(long254.begin(), long254.end()); b.push_back(0x0D); return b; }()},
      {"2" + long255 + "x\n", Bytes(long255.begin(), long255.end())},  // the line holds 255
      {"3\n", {}},
      {"3A\n", {}},
      {"3ffA\n", {0xFF}},
  };
  const std::string printer = dir.File("printer.prn");
  std::string allKeys;
  for (const auto& c : cases) allKeys += c.first;
  // The 5 and 6 at the end are for the two tracing runs after the loop.
  Keys(allKeys + "56");
  for (const auto& [keys, bytes] : cases) {
    // Without this the bytes of earlier cases would still stand in front of this one's.
    std::filesystem::remove(printer);
    transfer::RunPrinterScreen(p);
    // A run that sends nothing may leave no file at all, which counts as no bytes.
    const Bytes sent = std::filesystem::exists(printer) ? dir.Read("printer.prn") : Bytes{};
    EXPECT_EQ(sent, bytes) << keys.substr(0, 8);
    EXPECT_EQ(p.transfer.EmitTarget, transfer::ToFile);
  }
  // Choices 5 and 6 switch tracing and send nothing.
  std::filesystem::remove(printer);
  transfer::RunPrinterScreen(p);
  EXPECT_TRUE(p.script.TraceMode);
  transfer::RunPrinterScreen(p);
  EXPECT_FALSE(p.script.TraceMode);
  EXPECT_FALSE(std::filesystem::exists(printer));
}

TEST_F(TransferScreens, TestLineOfAMappedFontSendsTheCodesOfItsGlyphsOnPageZero) {
  // A font of ISO-8859-1's codes: the typed a-umlaut (CP437 key 84) is code E4 there.
  ASSERT_TRUE(font_testing::MakeCharacter(p, 0x41, {}, {"X"}));
  ASSERT_TRUE(font_testing::MakeCharacter(p, 0xE4, {}, {"X"}));
  // These mappings turn a typed character into the code to send: key 84 is a-umlaut, which slot E4
  // claims.
  p.font.store.slots[0x41].unicode = U"A";
  p.font.store.slots[0xE4].unicode = U"\u00E4";
  // A glyph of another page is no code the printer has.
  ASSERT_TRUE(font::SwitchPage(p, 1));
  ASSERT_TRUE(font_testing::MakeCharacter(p, 0x42, {}, {"X"}));
  // slots shows the page in force, so this is slot 42 of page 1.
  p.font.store.slots[0x42].unicode = U"B";
  ASSERT_TRUE(font::SwitchPage(p, 0));
  // A and a-umlaut are sent as 41 and E4. Z has no glyph and B has one on page 1 alone, so both
  // are listed in the notice, which the second Return answers.
  Keys("2A<x84>ZB\n\n");
  transfer::RunPrinterScreen(p);
  EXPECT_EQ(dir.Read("printer.prn"), (std::vector<uint8_t>{0x41, 0xE4, 0x0D, 0x0A}));
  EXPECT_TRUE(AnyScreenShows("Not sent, no glyph of the font maps to them: ZB Hit Return to continue."));
}

// P,100 sets the position FP without sending a byte. U:FP then sends 100, the two characters send
// four bytes, and FP stands at 105 for the last U:FP. In the loop C goes on to the next character
// that exists from CC upwards, and sets EE to 1 when there is none, which leads out to L2.
TEST_F(TransferScreens, DownloadWalksTheCharactersAndRestoresTheCurrentOne) {
  Configure("N,\"T\";E;KP;P,100;U:FP;A:CC=0;L1;C;J2,EE,EQ,1;U:CC;G;A:CC=CC+1;J1;L2;U:FP;EP;.");
  ASSERT_TRUE(font_testing::MakeCharacter(p, 65, {}, {"X......X"}));
  ASSERT_TRUE(font_testing::MakeCharacter(p, 66, {}, {"XXXXXXXX"}));
  // The walk starts at code 0, so the blank placeholder would otherwise be sent first.
  font::DeleteCharacter(p, 0);
  ASSERT_TRUE(font::SelectCharacter(p, 66));
  Keys("1");
  transfer::RunPrinterScreen(p);
  EXPECT_EQ(dir.Read("printer.prn"), (std::vector<uint8_t>{100, 65, 0x81, 66, 0xFF, 105}));
  EXPECT_EQ(p.font.current.CurrentCode, 66);
  EXPECT_EQ(p.transfer.EmitTarget, transfer::ToFile);
}

TEST_F(TransferScreens, SaveItemsReplaceOrAppendToTheBackup) {
  // FS is the size of the file being appended to, and W sends its high byte first. Item 3 on "abc"
  // sends FS as 0, 3; two bytes on from 3, FP is 5 and goes out as 0, 5. Items 5 and 6 differ in
  // the A operand: with it the save appends, without it the old contents are replaced.
  Configure("N,\"T\";E;KO;U:65;EO;KZ;W:FS;W:FP;EZ;KO5,\"App\",A;U:FS;EO5;KO6,\"Rep\";U:66;EO6;.");
  using Bytes = std::vector<uint8_t>;
  struct Case {
    uint8_t item;
    bool existing;  // out.dat holds "abc" before the save
    Bytes saved;
  };
  const Case cases[] = {
      {3, false, {0, 0, 0, 2}},  // nothing to append: FS is 0
      {3, true, {'a', 'b', 'c', 0, 3, 0, 5}},
      {5, true, {'a', 'b', 'c', 3}},
      {6, true, {'B'}},
      {1, true, {'A', 0, 0, 0, 3}},  // the whole font runs on to EZ
  };
  p.shell.OutputFileName = dir.File("out.dat");
  for (const Case& c : cases) {
    // Both files go, so that a backup found afterwards can have come from this case's save alone.
    std::filesystem::remove(dir.File("out.dat"));
    std::filesystem::remove(dir.File("out.bak"));
    if (c.existing) dir.Write("out.dat", std::string("abc"));
    EXPECT_TRUE(transfer::SaveWithItem(p, c.item));
    EXPECT_EQ(dir.Read("out.dat"), c.saved) << int{c.item};
    EXPECT_EQ(std::filesystem::exists(dir.File("out.bak")), c.existing) << int{c.item};
    if (c.existing) {
      EXPECT_EQ(dir.Read("out.bak"), Bytes({'a', 'b', 'c'})) << int{c.item};
    }
  }
  // A second save appends to the first one's output, now the backup.
  EXPECT_TRUE(transfer::SaveWithItem(p, 5));
  EXPECT_EQ(dir.Read("out.bak"), (Bytes{'A', 0, 0, 0, 3}));
  // The byte added is FS, now 5 for the five bytes the last case left.
  EXPECT_EQ(dir.Read("out.dat"), (Bytes{'A', 0, 0, 0, 3, 5}));
}

// The walk goes through 65 and 66 and writes one byte a row: 0x81, then 0xFF and 0x00.
TEST_F(TransferScreens, SaveRestoresTheCurrentCharacter) {
  Configure("N,\"T\";E;KO;A:CC=0;L1;C;J2,EE,EQ,1;G;A:CC=CC+1;J1;L2;EO;.");
  ASSERT_TRUE(font_testing::MakeCharacter(p, 65, {}, {"X......X"}));
  ASSERT_TRUE(font_testing::MakeCharacter(p, 66, {}, {"XXXXXXXX", "........"}));
  font::DeleteCharacter(p, 0);
  ASSERT_TRUE(font::SelectCharacter(p, 65));
  Keys("fo" + dir.File("out.dat") + "\n1<Esc>");
  transfer::RunSaveScreen(p);
  EXPECT_EQ(dir.Read("out.dat"), (std::vector<uint8_t>{0x81, 0xFF, 0x00}));
  EXPECT_EQ(p.font.current.CurrentCode, 65);
  // Character 66 has two rows, so a height of 1 shows that the data of 65 is back and not just its
  // code.
  EXPECT_EQ(p.font.current.CH, 1);
}

// Character 66 on page 1 is current when the runs start. Both scripts switch to page 0 by GP and
// select 65 there, so page and character must each be restored, and the page first, since slot 66
// is meant on page 1.
TEST_F(TransferScreens, SaveAndDownloadComeBackToThePageInForce) {
  // Both runs end on code 65 of page 0, as the walks of whole fonts do.
  Configure("N,\"T\";E;KO;A:GP=0;C,65;G;EO;KZ;EZ;KP;A:GP=0;C,65;G;EP;.");
  ASSERT_TRUE(font_testing::MakeCharacter(p, 65, {}, {"X......."}));
  ASSERT_TRUE(font::SwitchPage(p, 1));
  ASSERT_TRUE(font_testing::MakeCharacter(p, 66, {}, {"XXXXXXXX", "XXXXXXXX"}));
  p.shell.OutputFileName = dir.File("out.dat");
  EXPECT_TRUE(transfer::SaveWithItem(p, 1));
  Keys("1");
  transfer::RunPrinterScreen(p);
  EXPECT_EQ(dir.Read("out.dat"), (std::vector<uint8_t>{0x80}));
  EXPECT_EQ(dir.Read("printer.prn"), (std::vector<uint8_t>{0x80}));
  EXPECT_EQ(p.font.store.CurrentPage, 1);
  EXPECT_EQ(p.font.current.CurrentCode, 66);
  EXPECT_EQ(p.font.current.record, p.font.store.slots[66].record);
  EXPECT_EQ(p.font.current.CH, 2);
}

// F refuses a run: a load stops without its end work, a save writes nothing at all. FC
// says what was left out and lets the run go on.
TEST_F(TransferScreens, RefusedRunsWriteNothingAndNoticesGoOn) {
  // An empty shown means that F has no text: the run is refused without a notice and needs no
  // Return.
  struct Case {
    std::string sections;
    bool refused;
    std::string shown;
  };
  const std::string load = "KI;A:CW=8;A:CH=1;C,65;G;";
  const Case cases[] = {
      {load + "F,\"Not this format\";ET;", true, "Not this format Hit Return to continue."},
      {load + "FC,\"Codes left out\";ET;", false, "Codes left out Hit Return to continue."},
      {load + "F;ET;", true, ""},
  };
  p.shell.InputFileName = dir.Write("font.dat", std::string("\x81"));
  // An item and Return for each notice; the last Return is the save's.
  Keys("1\n1\n1\n");
  for (const Case& c : cases) {
    Configure("N,\"T\";E;" + c.sections + ".");
    // Keeps a notice of an earlier case from passing for this one's.
    frontend.screens.clear();
    transfer::RunLoadScreen(p);
    EXPECT_EQ(p.transfer.run.Refused, c.refused) << c.sections;
    // The third case follows one that set this flag, so it also checks that the flag does not
    // carry over into the next run.
    EXPECT_EQ(p.script.LossNoticed, !c.refused) << c.sections;
    // A refused whole-font load keeps the placeholder 0 that a finished one releases.
    EXPECT_EQ(p.font.store.slots[0].record != nullptr, c.refused) << c.sections;
    if (!c.shown.empty()) {
      EXPECT_TRUE(AnyScreenShows(c.shown)) << c.sections;
    }
  }
  // U:1 has sent a byte by the time F refuses, and still nothing may reach the file. The text of
  // $X, with CC in hexadecimal, and that of F join into one message, "Code 00 is refused".
  Configure("N,\"T\";E;KO;U:1;$X:CC,\"Code \";F,\" is refused\";EO;.");
  p.shell.OutputFileName = dir.File("out.dat");
  dir.Write("out.dat", std::string("abc"));
  frontend.screens.clear();
  EXPECT_FALSE(transfer::SaveWithItem(p, 1));
  EXPECT_TRUE(AnyScreenShows("Code 00 is refused Hit Return to continue."));
  EXPECT_EQ(dir.Read("out.dat"), std::vector<uint8_t>({'a', 'b', 'c'}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.bak")));
}

// A load that reads past the end of its file says where the file ended; one that stops
// in time says nothing.
TEST_F(TransferScreens, LoadThatReadsPastTheEndSaysWhereTheFileEnded) {
  // At eight dots a row each row takes one byte, so a height of 3 uses up the file exactly, and a
  // height of 4 asks for one byte more.
  const std::string font = dir.Write("font.dat", std::string("\x81\x42\x24"));
  // The last Return is for the notice of the second load; the first load shows none.
  Keys("fi" + font + "\n1fi" + font + "\n1\n");
  for (const std::string count : {"3", "4"}) {
    Configure("N,\"T\";E;KI;A:CW=8;A:CH=" + count + ";C,65;G;ET;.");
    frontend.screens.clear();
    transfer::RunLoadScreen(p);
    // Reading the last byte does not count as reading past the end; asking for the one after it
    // does.
    EXPECT_EQ(p.transfer.input.ReadPastEnd, count == "4") << count;
    EXPECT_EQ(AnyScreenShows("ended at byte 3,"), count == "4") << count;
  }
}

}  // namespace
