// Layout figures of the three data formats and the byte and bit that hold a dot.
#include <gtest/gtest.h>

#include "font/dot_layout.h"
#include "font_fixture.h"

namespace {

using font_testing::Format;

struct LayoutCase {
  Format format;
  uint16_t cw, ch;
  uint16_t scanBytes, dl;
  uint16_t wirePassRows, bytesPerWireColumn, bytesPerPass, bytesPerStripe;  // format 3
};

TEST(DotLayout, FiguresOfEachFormat) {
  const LayoutCase cases[] = {
      {{1, 8, 1}, 16, 16, 2, 32, 0, 0, 0, 0},
      {{1, 8, 1}, 10, 2, 2, 4, 0, 0, 0, 0},
      {{2, 8, 1}, 10, 9, 2, 20, 0, 0, 0, 0},
      {{3, 8, 2}, 10, 20, 1, 40, 16, 1, 10, 20},
      {{3, 9, 2}, 10, 20, 2, 80, 18, 2, 20, 40},
      {{3, 24, 1}, 16, 16, 3, 48, 24, 3, 48, 48},
      {{3, 8, 1}, 16, 16, 1, 32, 8, 1, 16, 16},
      // A PW or YD of 0 counts as 1.
      {{3, 0, 0}, 4, 3, 1, 12, 1, 1, 4, 4},
      // Widths past 2,040 dots need more than 255 bytes a row.
      {{1, 8, 1}, 2048, 2, 256, 512, 0, 0, 0, 0},
  };
  for (const LayoutCase& k : cases) {
    auto p = font_testing::NewProgram();
    font::CurrentCharacter& c = p->font.current;
    c.DF = k.format.DF;
    c.PW = k.format.PW;
    c.YD = k.format.YD;
    c.CW = k.cw;
    c.CH = k.ch;
    font::ComputeDotLayout(*p);
    SCOPED_TRACE(testing::Message() << "DF " << int{c.DF} << " PW " << int{c.PW} << " YD "
                                    << int{c.YD} << " " << k.cw << " x " << k.ch);
    EXPECT_EQ(c.ScanBytes, k.scanBytes);
    EXPECT_EQ(c.DL, k.dl);
    if (c.DF == 3) {
      EXPECT_EQ(c.WirePassRows, k.wirePassRows);
      EXPECT_EQ(c.BytesPerWireColumn, k.bytesPerWireColumn);
      EXPECT_EQ(c.BytesPerPass, k.bytesPerPass);
      EXPECT_EQ(c.BytesPerStripe, k.bytesPerStripe);
    }
  }
}

TEST(DotLayout, UnknownFormatKeepsTheLengthFromTheSlot) {
  auto p = font_testing::NewProgram();
  ASSERT_TRUE(font_testing::MakeBlank(*p, 7, {1, 8, 1}, 16, 16));
  font::CurrentCharacter& c = p->font.current;
  c.DF = 9;
  c.CW = 300;
  font::StoreCurrentCharacter(*p);
  ASSERT_TRUE(font::SelectCharacter(*p, 7));
  EXPECT_EQ(c.DL, 32);
  EXPECT_EQ(p->font.store.slots[7].size, 72);
  // No layout: every dot reads clear and writing one changes no byte.
  for (uint16_t i = 0; i < 32; ++i) c.DotData[i] = 0xFF;
  EXPECT_FALSE(font::GetDot(*p, 0, 0));
  font::SetDot(*p, 0, 0, false);
  EXPECT_EQ(c.DotData[0], 0xFF);
}

struct AddressCase {
  Format format;
  uint16_t cw, ch, x, y;
  uint16_t byte;
  int bit;
};

TEST(DotLayout, DotLiesInItsByteAndBit) {
  const AddressCase cases[] = {
      {{1, 8, 1}, 10, 2, 9, 1, 3, 6},
      {{1, 8, 1}, 10, 2, 0, 0, 0, 7},
      {{2, 8, 1}, 10, 10, 3, 9, 7, 6},
      {{3, 8, 2}, 4, 20, 1, 3, 5, 6},    // stripe 0, pass 1, wire 1
      {{3, 8, 2}, 4, 20, 2, 16, 10, 7},  // stripe 1, pass 0, wire 0
      {{3, 9, 1}, 3, 9, 2, 8, 5, 7},     // wire 8 is bit 7 of the column's second byte
  };
  for (const AddressCase& k : cases) {
    auto p = font_testing::NewProgram();
    ASSERT_TRUE(font_testing::MakeBlank(*p, 0, k.format, k.cw, k.ch));
    const font::CurrentCharacter& c = p->font.current;
    SCOPED_TRACE(testing::Message() << "DF " << int{k.format.DF} << " dot " << k.x << ","
                                    << k.y);
    font::SetDot(*p, k.x, k.y, true);
    for (uint16_t i = 0; i < c.DL; ++i)
      EXPECT_EQ(c.DotData[i], i == k.byte ? 1 << k.bit : 0) << "byte " << i;
    EXPECT_TRUE(font::GetDot(*p, k.x, k.y));
    font::SetDot(*p, k.x, k.y, false);
    EXPECT_EQ(c.DotData[k.byte], 0);
  }
  auto p = font_testing::NewProgram();
  ASSERT_TRUE(font_testing::MakeBlank(*p, 0, {3, 8, 2}, 4, 20));
  EXPECT_EQ(p->font.current.DL, 16);
}

TEST(DotLayout, EveryDotHasItsOwnBit) {
  // Setting every dot one after another must set exactly CW x CH distinct bits.
  const Format formats[] = {{1, 8, 1}, {2, 8, 1}, {3, 8, 3}, {3, 11, 2}, {3, 24, 1}};
  for (const Format& f : formats) {
    auto p = font_testing::NewProgram();
    ASSERT_TRUE(font_testing::MakeBlank(*p, 0, f, 13, 29));
    const font::CurrentCharacter& c = p->font.current;
    for (uint16_t y = 0; y < 29; ++y)
      for (uint16_t x = 0; x < 13; ++x) {
        ASSERT_FALSE(font::GetDot(*p, x, y)) << int{f.DF} << ": " << x << "," << y;
        font::SetDot(*p, x, y, true);
      }
    int bits = 0;
    for (uint16_t i = 0; i < c.DL; ++i) bits += __builtin_popcount(c.DotData[i]);
    EXPECT_EQ(bits, 13 * 29) << "DF " << int{f.DF} << " PW " << int{f.PW};
  }
}

TEST(DotLayout, DotsPastTheRecordReadClearAndAreNotWritten) {
  // A script may enlarge the working size without a rebuild; the record stays as it was.
  auto p = font_testing::NewProgram();
  ASSERT_TRUE(font_testing::MakeBlank(*p, 0, {1, 8, 1}, 8, 2));
  font::CurrentCharacter& c = p->font.current;
  c.CW = 64;
  c.CH = 64;
  font::ComputeDotLayout(*p);
  font::SetDot(*p, 63, 63, true);
  EXPECT_FALSE(font::GetDot(*p, 63, 63));
  EXPECT_EQ(c.DotCapacity, 2);
}

}  // namespace
