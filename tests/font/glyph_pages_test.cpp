// Glyph pages and Unicode mappings: the page in force, the pages a font fills, and a
// code's mapping going with its character through reshapes, moves and deletion.
#include <gtest/gtest.h>

#include "font/glyph_pages.h"
#include "font_fixture.h"
#include "support/typed_keys.h"

namespace {

using font_testing::MakeBlank;
using font_testing::NewProgram;

TEST(GlyphPages, EachPageHoldsItsOwnCodes) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 65, {}, 8, 8));
  EXPECT_EQ(font::PageCount(p->font.store), 1u);
  ASSERT_TRUE(font::SwitchPage(*p, 2));
  // Code 65 of page 2 is empty: the current code refers to no character there.
  EXPECT_EQ(p->font.current.record, nullptr);
  ASSERT_TRUE(MakeBlank(*p, 66, {}, 12, 24));
  EXPECT_EQ(font::PageCount(p->font.store), 3u);
  ASSERT_TRUE(font::SwitchPage(*p, 0));
  EXPECT_EQ(p->font.store.slots[66].record, nullptr);
  ASSERT_TRUE(font::SelectCharacter(*p, 65));
  EXPECT_EQ(p->font.current.CW, 8);
  ASSERT_TRUE(font::SwitchPage(*p, 2));
  ASSERT_TRUE(font::SelectCharacter(*p, 66));
  EXPECT_EQ(p->font.current.CH, 24);
  EXPECT_FALSE(font::SwitchPage(*p, font::kMostPages));
  EXPECT_EQ(p->font.store.CurrentPage, 2);
  // The font of a page emptied again fills no more pages than its last one that holds.
  font::DeleteCharacter(*p, 66);
  EXPECT_EQ(font::PageCount(p->font.store), 1u);
}

TEST(GlyphPages, MappingGoesWithItsCharacter) {
  testing_support::TypedProgram p("\r");  // Return for the move's notice
  ASSERT_TRUE(MakeBlank(*p, 65, {}, 8, 8));
  font::StoreSlot* slots = p->font.store.slots.data();
  const std::u32string mapping{U'A', font::kSequenceMark, U'A', U'\u0300'};
  slots[65].unicode = mapping;
  EXPECT_TRUE(font::HoldsMapping(p->font.store));
  ASSERT_TRUE(font::PrepareReshape(*p, font::ReshapeOp::StretchWidth, 1));
  font::ReshapeCurrentCharacter(*p, font::ReshapeOp::StretchWidth, 1);
  EXPECT_EQ(p->font.current.CW, 16);
  EXPECT_EQ(slots[65].unicode, mapping);
  font::MoveCurrentCharacterTo(*p, 70);
  EXPECT_EQ(slots[70].unicode, mapping);
  EXPECT_TRUE(slots[65].unicode.empty());
  font::DeleteCharacter(*p, 70);
  EXPECT_TRUE(slots[70].unicode.empty());
  EXPECT_FALSE(font::HoldsMapping(p->font.store));
}

// Whether a font is held: the placeholder is no character of it, on whichever page is
// in force, and a character on a waiting page is one.
TEST(GlyphPages, HoldsFontSeesEveryPageButNotThePlaceholder) {
  auto p = NewProgram();
  EXPECT_FALSE(font::HoldsFont(*p));
  ASSERT_TRUE(font::PrepareReshape(*p, font::ReshapeOp::ReshapeNone, 0));
  font::CreatePlaceholderCharacter(*p);
  EXPECT_FALSE(font::HoldsFont(*p));
  ASSERT_TRUE(font::SwitchPage(*p, 2));
  EXPECT_FALSE(font::HoldsFont(*p));
  ASSERT_TRUE(MakeBlank(*p, 66, {}, 8, 8));
  EXPECT_TRUE(font::HoldsFont(*p));
  ASSERT_TRUE(font::SwitchPage(*p, 0));
  EXPECT_TRUE(font::HoldsFont(*p));
  EXPECT_EQ(font::GlyphCount(*p), 1u);
}

}  // namespace
