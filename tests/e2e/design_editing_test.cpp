// Editing on the design screen through the real binary: a PSF1 font loaded with the
// sample configuration, one character edited with pen strokes, a fill, a shift and a
// trim, and the font saved, also for a character of page 1 of a 512-glyph font; then the
// same edits as a design macro over every code.
#include <gtest/gtest.h>

#include <string>

#include "e2e/sample_run.h"

namespace {

using e2e::Pattern;
using e2e::Psf1;
using e2e::SampleRun;

std::string Repeated(const std::string& keys, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += keys;
  return text;
}

// The glyph the edits leave: a box of rows 0 to 5 drawn, filled, shifted down two rows
// and trimmed to its six rows, which keeps them in their place in the cell: the save
// puts them back into the glyph's 16 rows at rows 2 to 7.
const std::string kEditedGlyph = std::string(2, '\0') + std::string(6, '\xFF') + std::string(8, '\0');

// The pen goes to the top left corner; the outline of an 8 x 6 box, the fill inside it,
// two rows down, and the trim to the inked rows.
const std::string kScreenEdits = "ZY0CXR+99Y<Ins>" + Repeated("<Right>", 7) +
                                 Repeated("<Down>", 5) + Repeated("<Left>", 7) +
                                 Repeated("<Up>", 4) + "<Ins><Right><Down>F2SDTT";

// The same edits as a macro: typed on the F3 screen, a macro holds no extended keys, so
// the pen writes once ("+") at each step of C X and R Y.
const std::string kMacroEdits = "ZY0CXR+99Y+" + Repeated("C+1X+", 7) + Repeated("R-1Y+", 5) +
                                Repeated("C-1X+", 7) + Repeated("R+1Y+", 4) + "C+1XR-1YF2SDTT";

TEST(DesignEditing, EditedCharacterIsSavedWithTheFont) {
  SampleRun run("design-editing-one-code");
  const std::string glyphs = Pattern(256 * 16, 11);
  run.Write("font.in", Psf1(0, 16, glyphs));
  ASSERT_EQ(run.Run("psf1.cfg", "<F4>fifont.in\n1cc41\n<F1>" + kScreenEdits +
                                    "<Esc><F6>fofont.out\n1"),
            0)
      << run.errors;
  std::string expected = glyphs;
  expected.replace(0x41 * 16, 16, kEditedGlyph);
  EXPECT_EQ(run.Read("font.out"), Psf1(0, 16, expected));
}

// A 512-glyph font: page 1 put in force on the code screen, its code 41 edited, and the
// edit saved at glyph 256 + 41 with every other byte as it was.
TEST(DesignEditing, AGlyphOfPage1IsSavedInItsPlace) {
  SampleRun run("design-editing-page-1");
  const std::string glyphs = Pattern(512 * 16, 13);
  run.Write("font.in", Psf1(1, 16, glyphs));
  ASSERT_EQ(run.Run("psf1.cfg", "<F4>fifont.in\n1<F2><PgDn>s41" + kScreenEdits +
                                    "<Esc><F6>fofont.out\n1"),
            0)
      << run.errors;
  EXPECT_TRUE(run.ShowedLine("Page 1 of pages 0-1."));
  std::string expected = glyphs;
  expected.replace((256 + 0x41) * 16, 16, kEditedGlyph);
  EXPECT_EQ(run.Read("font.out"), Psf1(1, 16, expected));
}

TEST(DesignEditing, TheSameEditsAsAMacroOverEveryCode) {
  SampleRun run("design-editing-macro");
  run.Write("font.in", Psf1(0, 16, Pattern(256 * 16, 12)));
  ASSERT_LE(kMacroEdits.size(), 255u);
  ASSERT_EQ(run.Run("psf1.cfg", "<F4>fifont.in\n1<F3>2y" + kMacroEdits + "\n1y3<F6>fofont.out\n1"), 0)
      << run.errors;
  std::string expected;
  for (int code = 0; code < 256; ++code) expected += kEditedGlyph;
  EXPECT_EQ(run.Read("font.out"), Psf1(0, 16, expected));
}

}  // namespace
