// The rebuild's copy by whole bytes and bit blocks writes exactly what the dot-by-dot
// copy writes, for random characters of every format, wire count 7 to 24 (and up to 80),
// 1 to 3 passes, odd sizes and changed sizes, and for the largest characters, with random
// bits in the bytes that hold no dots.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "font/dot_copy.h"
#include "font/dot_layout.h"

namespace {

struct Layout {
  uint8_t DF, PW, YD;
  uint16_t CW, CH;
};

// A source character of the layout whose dot bytes (padding included) are random.
struct Source {
  font::CurrentCharacter c;
  std::vector<uint8_t> bytes;
  Source(const Layout& l, std::mt19937& random) {
    c.DF = l.DF, c.PW = l.PW, c.YD = l.YD, c.CW = l.CW, c.CH = l.CH;
    font::ApplyDotLayout(c);
    bytes.resize(c.DL);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    c.DotData = bytes.data();
    c.DotCapacity = c.DL;
  }
};

// An all-clear target of the layout.
struct Target {
  font::TargetGeometry t;
  std::vector<uint8_t> bytes;
  explicit Target(const Layout& l) {
    t.DF = l.DF, t.PW = l.PW, t.YD = l.YD, t.CW = l.CW, t.CH = l.CH;
    font::ApplyDotLayout(t);
    bytes.assign(t.DL, 0);
    t.TargetBitmap = bytes.data();
  }
};

Layout RandomLayout(std::mt19937& random, uint32_t mostWires = 24, uint32_t mostSide = 70) {
  auto pick = [&](uint32_t low, uint32_t high) {
    return low + static_cast<uint32_t>(random() % (high - low + 1));
  };
  Layout l;
  l.DF = static_cast<uint8_t>(pick(1, 3));
  l.PW = static_cast<uint8_t>(pick(7, mostWires));
  l.YD = static_cast<uint8_t>(pick(1, 3));
  l.CW = static_cast<uint16_t>(pick(1, mostSide));
  l.CH = static_cast<uint16_t>(pick(1, mostSide));
  return l;
}

void ExpectBlocksWriteWhatDotsWrite(const Layout& from, const Layout& to, std::mt19937& random) {
  Source source(from, random);
  Target blocks(to), dots(to);
  ASSERT_TRUE(font::CopyDotsByBlocks(source.c, blocks.t));
  font::CopyDotsOneByOne(source.c, dots.t, 0, 0);
  ASSERT_EQ(blocks.bytes, dots.bytes)
      << "DF " << +from.DF << " PW " << +from.PW << " YD " << +from.YD << " " << from.CW
      << " x " << from.CH << " to DF " << +to.DF << " PW " << +to.PW << " YD " << +to.YD
      << " " << to.CW << " x " << to.CH;
}

void ExpectBlocksWriteWhatDotsWrite(uint32_t seed, int rounds, uint32_t mostWires,
                                    uint32_t mostSide) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    const Layout from = RandomLayout(random, mostWires, mostSide);
    Layout to = RandomLayout(random, mostWires, mostSide);
    if (round % 2 == 0) to.CW = from.CW, to.CH = from.CH;  // a change of format alone
    ExpectBlocksWriteWhatDotsWrite(from, to, random);
  }
}

TEST(DotCopy, BlocksWriteWhatTheDotByDotCopyWrites) {
  ExpectBlocksWriteWhatDotsWrite(1407, 3000, 24, 70);
}

// Tall characters of many stripes, and wire counts whose runs of bits span several words.
TEST(DotCopy, BlocksWriteWhatTheDotByDotCopyWritesForTallCharactersAndManyWires) {
  ExpectBlocksWriteWhatDotsWrite(2207, 400, 80, 300);
}

// The largest characters between the layouts of one- and two-byte wire columns, their
// last bytes partly filled (9 and 17 wires), and others: whole and partial runs of 64
// columns, stripes cut short at the bottom, a size kept or changed.
TEST(DotCopy, BlocksWriteWhatTheDotByDotCopyWritesForLargeCharacters) {
  const Layout layouts[] = {{1, 8, 1, 0, 0},  {2, 8, 1, 0, 0},  {3, 8, 1, 0, 0},
                            {3, 8, 2, 0, 0},  {3, 9, 1, 0, 0},  {3, 9, 3, 0, 0},
                            {3, 16, 2, 0, 0}, {3, 17, 1, 0, 0}, {3, 17, 3, 0, 0},
                            {3, 24, 3, 0, 0}};
  const uint16_t sizes[][4] = {{255, 255, 255, 255}, {255, 255, 130, 201}, {64, 100, 255, 255}};
  std::mt19937 random(31);
  for (const Layout& a : layouts)
    for (const Layout& b : layouts)
      for (const auto& size : sizes) {
        Layout from = a, to = b;
        from.CW = size[0], from.CH = size[1], to.CW = size[2], to.CH = size[3];
        ExpectBlocksWriteWhatDotsWrite(from, to, random);
      }
}

// Working values that a script changed without a rebuild no longer describe the bytes:
// the block copy declines, and the copy falls back on the dot-by-dot rules.
TEST(DotCopy, FiguresThatDoNotFollowTheLayoutAreCopiedDotByDot) {
  std::mt19937 random(7);
  const Layout from{1, 8, 1, 16, 16}, to{2, 8, 1, 24, 16};
  Source source(from, random);
  source.c.CW = 24;  // ScanBytes still says 2 bytes a row
  Target blocks(to), dots(to);
  EXPECT_FALSE(font::CopyDotsByBlocks(source.c, blocks.t));
  font::CopyDots(source.c, blocks.t, 0, 0);
  font::CopyDotsOneByOne(source.c, dots.t, 0, 0);
  EXPECT_EQ(blocks.bytes, dots.bytes);
}

}  // namespace
