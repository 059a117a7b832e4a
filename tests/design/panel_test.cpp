#include "design/panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "design/design_fixture.h"
#include "design/editor_fixture.h"

namespace {

using design_testing::Open;
using design_testing::ScriptedProgram;
using design_testing::StartOn;
using design_testing::TextsAt;

int LineTop(const Program& p, int line) {
  const int h = p.display.StatusTextSize == 4 ? 8 : 14;
  return line * h + (line < 4 ? 0 : line < 8 ? 2 : 4);
}

// The panel's texts on lines first to last, top to bottom ("" for an empty line).
std::vector<std::string> PanelLines(const Program& p, int first, int last) {
  std::vector<std::string> lines;
  for (int line = first; line <= last; ++line) {
    const auto texts = TextsAt(p, p.display.GridAreaWidth, LineTop(p, line));
    lines.push_back(texts.empty() ? "" : texts.front());
  }
  return lines;
}

TEST(Panel, LinePositionsOnCgaAndElsewhere) {
  struct Case {
    const char* adapter;
    int commandLineY, titleY;
  };
  for (const Case& c : {Case{"CGA", 68, 76}, Case{"EGA", 116, 130}, Case{"VGA", 116, 130}}) {
    SCOPED_TRACE(c.adapter);
    ScriptedProgram p("");
    StartOn(p, c.adapter);
    Open(p);
    design::DrawMenu(*p, 'S');
    const int x = p->display.GridAreaWidth;
    EXPECT_EQ(TextsAt(*p, x, c.commandLineY), std::vector<std::string>{"Cmd: "});
    EXPECT_EQ(TextsAt(*p, x, c.titleY), std::vector<std::string>{"SHIFT CMDS:"});
  }
}

TEST(Panel, EveryMenu) {
  struct Case {
    uint8_t selector;
    int firstLine;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> shifts = {"L=Shift Left", "R=Shft Right", "U=Shift Up", "D=Shift Down"};
  const auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<std::string> lineOps = {"I=Insert", "N=Delete", "C=Clear", "F=Fill"};
  const std::vector<std::string> sides = {"L=Left-Right", "T=Top-Bottom"};
  const Case cases[] = {
      {'*', 9, {"C=Col,X,W", "R=Row,Y,H", "V=View", "Z=Clear", "F=Fill", "I=Invert", "S=Shift",
                "P=Flip", "T=Trim", "N=Normalize", "O=Rotate", "E=Expand", "W=Reduce", "A=Resize"}},
      {'C', 9, with(with({"COLUMN CMDS:"}, shifts), with(lineOps, {"W=Width", "X=Position X", "O=LeftOffset", ""}))},
      {'R', 9, with(with({"ROW CMDS:"}, shifts), with(lineOps, {"H=Height", "Y=Position Y", "O=Top Offset", ""}))},
      {'V', 9, with(with({"VIEW CMDS:"}, shifts), {"N=Next Code", "P=Preceding", ""})},
      {'S', 9, with(with({"SHIFT CMDS:"}, shifts), {""})},
      {'P', 9, with({"FLIP CMDS:"}, with(sides, {""}))},
      {'T', 9, with({"TRIM CMDS:"}, with(sides, {""}))},
      {'E', 9, with({"EXPAND CMDS:"}, with(sides, {""}))},
      {'W', 9, with({"REDUCE CMDS:"}, with(sides, {""}))},
      {'Z', 9, {"OK TO CLEAR?", "Y=Yes", "N=No", ""}},
      {'A', 9, {"RESIZE CMDS:", "A=Abs to A", "B=Abs to B", "C=Rel to A", "D=Rel to B", "F=Chng Fmt", ""}},
      {'Q', 4, {"Ins=Write", "Del=Erase", "+=Write Once", "-=Erase Once"}},
      // The sign keys leave line 7 blank; the Ins and Del keys replace lines 4 and 5 and
      // leave the pen keys of lines 6 and 7 whole.
      {'+', 4, {"+=Increment", "-=Decrement", "0=Initialize", ""}},
      {'$', 4, {"Ins=Write", "Del=Erase", "+=Write Once", "-=Erase Once"}},
      {'0', 4, {"", "", "", ""}},
      {'X', 9, {"", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.selector)));
    ScriptedProgram p("");
    StartOn(p, "EGA");
    Open(p);
    design::DrawMenu(*p, 'Q');  // the pen keys and the main list are both shown
    design::DrawMenu(*p, c.selector);
    const int last = c.firstLine + static_cast<int>(c.lines.size()) - 1;
    EXPECT_EQ(PanelLines(*p, c.firstLine, last), c.lines);
    // The band is cleared as well as unlisted.
    const int blank = c.firstLine == 9 ? 22 : 7;
    if (c.lines.back().empty()) {
      for (int x = p->display.GridAreaWidth; x <= p->display.ScreenMaxX; ++x)
        ASSERT_EQ(design_testing::ScreenPixel(*p, x, LineTop(*p, blank) + 5), 0) << x;
    }
  }
}

TEST(Panel, TitlesInQ3ItemsAndLabelsInQ1ValuesInQ3) {
  ScriptedProgram p("");
  StartOn(p, "EGA");
  Open(p);
  design::DrawMenu(*p, 'Z');
  design::DrawStatusField(*p, 3, "Mode=", "Write");
  const uint8_t q1 = static_cast<uint8_t>(p->display.Q1), q3 = static_cast<uint8_t>(p->display.Q3);
  for (const platform::ShownText& t : p->platform.graphics.texts) {
    if (t.text == "OK TO CLEAR?" || t.text == "Write") {
      EXPECT_EQ(t.colour, q3) << t.text;
    }
    if (t.text == "Y=Yes" || t.text == "Mode=") {
      EXPECT_EQ(t.colour, q1) << t.text;
    }
  }
  EXPECT_EQ(p->platform.graphics.colour, q1);
}

TEST(Panel, RedrawsLeaveNothingOfTheTextsTheyReplace) {
  // The same panel reached two ways: drawn over older fields and menus, or directly.
  const auto panel = [](const char* adapter, uint8_t commandMenu, bool overOlder) {
    auto p = std::make_unique<ScriptedProgram>("");
    StartOn(*p, adapter);
    Open(*p);
    Program& program = **p;
    if (overOlder) {
      design::DrawStatusField(program, 1, "X=", "-32768");
      design::DrawStatusField(program, 3, "Mode=", "Write");
      design::DrawMenu(program, '*');
      design::DrawMenu(program, 'C');
      design::DrawMenu(program, '+');
    }
    design::DrawStatusField(program, 1, "X=7", "");
    design::DrawStatusField(program, 3, "Mode=Neutral", "");
    design::DrawMenu(program, commandMenu);
    design::DrawMenu(program, 'Q');
    design::DrawMenu(program, '$');
    const design::DisplaySettings& d = program.display;
    return std::make_pair(design_testing::Region(program, d.GridAreaWidth, 0, d.ScreenMaxX, d.GridAreaBottom),
                          platform::GraphicsTextForm(program.platform.graphics));
  };
  for (const char* adapter : {"CGA", "EGA"})
    for (const uint8_t commandMenu : {'Z', '*'}) {
      SCOPED_TRACE(std::string(adapter) + " " + static_cast<char>(commandMenu));
      const auto direct = panel(adapter, commandMenu, false), redrawn = panel(adapter, commandMenu, true);
      EXPECT_EQ(redrawn.first, direct.first);
      EXPECT_EQ(redrawn.second, direct.second);
    }
}

TEST(Panel, ClearsFromTheRowBelowEachLinesTop) {
  // Rows cleared in the panel's last column, which no panel text reaches.
  struct Case {
    const char* adapter;
    void (*draw)(Program&);
    int first, last;
  };
  const auto field = [](Program& p) { design::DrawStatusField(p, 3, "Mode=", "Write"); };
  const auto insDel = [](Program& p) { design::DrawMenu(p, '$'); };
  const auto penKeys = [](Program& p) { design::DrawMenu(p, '0'); };
  const auto commands = [](Program& p) { design::DrawMenu(p, 'X'); };
  const Case cases[] = {
      {"CGA", field, 25, 32},   {"CGA", insDel, 35, 50},  {"CGA", penKeys, 35, 68},
      {"CGA", commands, 77, 190}, {"EGA", field, 43, 54}, {"EGA", insDel, 59, 86},
      {"EGA", penKeys, 59, 116}, {"EGA", commands, 131, 328},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.adapter) + " rows " + std::to_string(c.first));
    ScriptedProgram p("");
    StartOn(p, c.adapter);
    Open(p);
    platform::GraphicsSurface& g = p->platform.graphics;
    g.pixels.assign(g.pixels.size(), 1);
    c.draw(*p);
    for (int y = 0; y <= p->display.ScreenMaxY; ++y) {
      const bool cleared = y >= c.first && y <= c.last;
      EXPECT_EQ(design_testing::ScreenPixel(*p, p->display.ScreenMaxX, y), cleared ? 0 : 1) << y;
    }
  }
}

TEST(Panel, FieldsAreCutAtTwelveCharacters) {
  ScriptedProgram p("");
  StartOn(p, "EGA");
  Open(p);
  design::DrawStatusField(*p, 4, "ABCDEFGHIJKLMNOP", "0123456789ABCDEF");
  const auto& texts = p->platform.graphics.texts;
  std::vector<std::string> onLine;
  for (const platform::ShownText& t : texts)
    if (t.y == LineTop(*p, 4)) onLine.push_back(t.text);
  EXPECT_EQ(onLine, (std::vector<std::string>{"ABCDEFGHIJKL", "0123456789AB"}));
}

TEST(Panel, CommandLineShowsTheWrappedCount) {
  struct Case {
    const char* digits;
    std::string value;
    uint8_t sign;
  };
  const Case cases[] = {
      {"12", "S  12", ' '},
      {"40000", "S  -25536", ' '},
      {"99999", "S  -31073", ' '},
      {"0", "S 0 ", '0'},
      {"65536", "S 0 ", '0'},  // wraps to 0: a blank count, the sign "0"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    ScriptedProgram p("");
    StartOn(p, "EGA");
    Open(p);
    p->design.command.CommandLetter1 = 'S';
    for (const char* d = c.digits; *d != 0; ++d) design::AddCountDigit(*p, static_cast<uint8_t>(*d - '0'));
    EXPECT_EQ(p->design.command.CommandSign, c.sign);
    const int x = p->display.GridAreaWidth + platform::TextWidth(p->platform.graphics, "Cmd: ");
    EXPECT_EQ(TextsAt(*p, x, 116), std::vector<std::string>{c.value});
    design::ResetCommandLine(*p);
    EXPECT_EQ(TextsAt(*p, x, 116), std::vector<std::string>{"    "});
    EXPECT_EQ(p->design.command.CommandCount, 0);
    EXPECT_EQ(p->design.penMode, design::PenMode::Neutral);
  }
}

TEST(Panel, CodeLineShowsTheFirstMappedCharacterOfAMappedCode) {
  struct Case {
    const char* adapter;
    int8_t hd;
    uint8_t code;
    std::u32string mapping;
    std::string label, value;
  };
  const Case cases[] = {
      {"VGA", 1, 0x41, U"A\u0391", "Code: 41", " U+0041"},
      {"VGA", 1, 0x41, U"", "Code: 41", "  "},
      {"EGA", 1, 0x41, std::u32string(1, font::kSequenceMark) + U"A\u0300", "Code: 41", " U+0041"},
      // The widest line on the narrowest panels.
      {"CGA", 0, 255, U"\U0010FFFF", "Code: 255", " U+10FFFF"},
      {"HercMono", 0, 255, U"\U0010FFFF", "Code: 255", " U+10FFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.adapter) + " " + c.value);
    ScriptedProgram p("");
    StartOn(p, c.adapter);
    p->shell.HD = c.hd;
    ASSERT_TRUE(font_testing::MakeBlank(*p, c.code, {}, 8, 8));
    p->font.store.slots[c.code].unicode = c.mapping;
    Open(p);
    const platform::GraphicsSurface& g = p->platform.graphics;
    const int x = p->display.GridAreaWidth;
    EXPECT_EQ(TextsAt(*p, x, 0), std::vector<std::string>{c.label});
    const int valueX = x + platform::TextWidth(g, c.label);
    EXPECT_EQ(TextsAt(*p, valueX, 0), std::vector<std::string>{c.value});
    EXPECT_LE(valueX + platform::TextWidth(g, c.value) - 1, p->display.ScreenMaxX);
  }
}

TEST(Panel, CodeLineFollowsTheNextCode) {
  ScriptedProgram p("");
  StartOn(p, "VGA");
  ASSERT_TRUE(font_testing::MakeBlank(*p, 0x42, {}, 8, 8));
  ASSERT_TRUE(font_testing::MakeBlank(*p, 0x41, {}, 8, 8));
  p->font.store.slots[0x41].unicode.push_back(U'\u042E');
  Open(p);
  const int valueX = p->display.GridAreaWidth + platform::TextWidth(p->platform.graphics, "Code: 41");
  EXPECT_EQ(TextsAt(*p, valueX, 0), std::vector<std::string>{" U+042E"});
  ASSERT_TRUE(editor_testing::Type(*p, "VN"));
  EXPECT_EQ(TextsAt(*p, valueX, 0), std::vector<std::string>{"  "});
}

}  // namespace
