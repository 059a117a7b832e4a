// A load's conversion by the code page: a font without mappings gets the page's
// characters; a Unicode font becomes the page's 256 codes, each holding the glyph of its
// character, with the codes no glyph has named and a shortage changing nothing.
#include "transfer/code_page_conversion.h"

#include <gtest/gtest.h>

#include "font/font_fixture.h"
#include "font/glyph_pages.h"
#include "support/typed_keys.h"
#include "transfer/code_page.h"

namespace {

using font_testing::MakeCharacter;
using font_testing::Picture;
using font_testing::PictureOf;

struct Glyph {
  uint16_t page;
  uint8_t code;
  Picture rows;
  std::u32string mapping;
};

void MakeGlyphs(Program& p, const std::vector<Glyph>& glyphs) {
  for (const Glyph& g : glyphs) {
    ASSERT_TRUE(font::SwitchPage(p, g.page));
    ASSERT_TRUE(MakeCharacter(p, g.code, {}, g.rows));
    p.font.store.slots[g.code].unicode = g.mapping;
  }
  ASSERT_TRUE(font::SwitchPage(p, 0));
}

bool Says(const Program& p, const std::string& text) {
  return p.platform.console.transcript.find(text) != std::string::npos;
}

const Picture kA{"X.", ".."}, kOtherA{".X", ".."}, kB{"..", "X."}, kU{"..", ".X"}, kBar{"XX", ".."};

TEST(CodePageConversion, AFontWithoutMappingsGetsThePagesCharacters) {
  testing_support::TypedProgram p("");
  ASSERT_TRUE(font::PrepareReshape(*p, font::ReshapeOp::ReshapeNone, 0));
  font::CreatePlaceholderCharacter(*p);
  MakeGlyphs(*p, {{0, 0x01, kA, U""}, {0, 0x41, kA, U""}, {0, 0x81, kU, U""}});
  ASSERT_TRUE(transfer::ChooseCodePage(p->transfer.codePage, "CP437"));
  transfer::ConvertByCodePage(*p);
  const font::StorePage& slots = p->font.store.slots;
  EXPECT_EQ(slots[0x41].unicode, U"A");
  EXPECT_EQ(slots[0x81].unicode, U"\u00FC");
  EXPECT_EQ(slots[0x01].unicode, U"");  // a control code
  EXPECT_EQ(slots[0x42].unicode, U"");  // no character
  EXPECT_EQ(slots[0x00].unicode, U"");  // the program's placeholder is no character of the font
  EXPECT_TRUE(font::HoldsPlaceholder(*p));
}

TEST(CodePageConversion, AUnicodeFontBecomesThePagesCodes) {
  testing_support::TypedProgram p("\r");  // Return for the notice
  p->platform.console.keepTranscript = true;
  // U+2502 only in a sequence, code 20's.
  MakeGlyphs(*p, {
                     {0, 0x10, kOtherA, U"a"},                // an earlier glyph of "a"
                     {0, 0x20, kBar, std::u32string{font::kSequenceMark, U'\u2502', U'\u0301'}},
                     {0, 0x42, kB, U"B\u00DF"},               // B and sharp s: codes 42 and E1
                     {0, 0x61, kA, U"a"},
                     {1, 0x10, kU, U"\u00FC"},                // on the second page: code 81
                 });
  ASSERT_TRUE(transfer::ChooseCodePage(p->transfer.codePage, "CP437"));
  transfer::ConvertByCodePage(*p);
  const font::CharacterStore& store = p->font.store;
  EXPECT_EQ(store.CurrentPage, 0);
  EXPECT_EQ(font::PageCount(store), 1u);
  EXPECT_TRUE(store.pages.empty());
  const Glyph expected[] = {
      {0, 0x42, kB, U"B\u00DF"}, {0, 0xE1, kB, U"B\u00DF"}, {0, 0x61, kA, U"a"}, {0, 0x81, kU, U"\u00FC"}};
  for (const Glyph& g : expected) {
    ASSERT_TRUE(font::SelectCharacter(*p, g.code)) << int{g.code};
    EXPECT_EQ(PictureOf(*p), g.rows) << int{g.code};
    EXPECT_EQ(store.slots[g.code].unicode, g.mapping) << int{g.code};
  }
  EXPECT_NE(store.slots[0x42].record, store.slots[0xE1].record);
  int held = 0;
  for (const font::StoreSlot& slot : store.slots) held += slot.record != nullptr;
  EXPECT_EQ(held, 4);
  // 223 codes of CP437 have a character; 4 of them a glyph.
  EXPECT_TRUE(Says(*p, "code 0xB3 (U+2502) has no glyph\r\n"));
  EXPECT_TRUE(Says(*p, "code 0x20 (U+0020) has no glyph\r\n"));
  EXPECT_FALSE(Says(*p, "code 0x00"));
  EXPECT_TRUE(Says(*p, "219 codes have no glyph in the font. Hit Return to continue."));
}

TEST(CodePageConversion, AShortageOfMemoryForACopyChangesNothing) {
  testing_support::TypedProgram p("\r");
  p->platform.console.keepTranscript = true;
  MakeGlyphs(*p, {{0, 0x42, kB, U"B\u00DF"}, {1, 0x05, kA, U"A"}});
  const uint8_t* record = p->font.store.slots[0x42].record;
  ASSERT_TRUE(transfer::ChooseCodePage(p->transfer.codePage, "CP437"));
  p->platform.memory.budget = p->platform.memory.inUse;
  transfer::ConvertByCodePage(*p);
  EXPECT_TRUE(Says(*p, "m13: Value too large or not enough memory."));
  EXPECT_FALSE(Says(*p, "have no glyph in the font"));
  EXPECT_EQ(p->font.store.slots[0x42].record, record);
  EXPECT_EQ(p->font.store.slots[0xE1].record, nullptr);
  EXPECT_EQ(font::PageCount(p->font.store), 2u);
}

}  // namespace
