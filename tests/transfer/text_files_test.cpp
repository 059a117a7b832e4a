#include "transfer/text_files.h"

#include <gtest/gtest.h>

#include <random>

#include "font/font_fixture.h"
#include "transfer/transfer_fixture.h"

namespace {

using font_testing::Format;
using font_testing::MakeBlank;
using font_testing::MakeCharacter;
using font_testing::Picture;
using font_testing::PictureOf;
using transfer_testing::Bytes;
using transfer_testing::BytesOf;

struct TextFiles : transfer_testing::TransferFixture {
  Bytes Save(uint8_t item) {
    OpenOutput();
    transfer::SaveCharacterText(p, item);
    return Output();
  }
  void Load(uint8_t item, std::string_view text) {
    OpenInput(BytesOf(text));
    transfer::LoadCharacterText(p, item);
    transfer::CloseFontInput(p);
  }
};

TEST_F(TextFiles, SavesMatricesWithoutALastLineEnd) {
  ASSERT_TRUE(MakeCharacter(p, 65, {}, {"XXX", "..."}));
  EXPECT_EQ(Save(7), BytesOf("111\r\n000"));
  EXPECT_EQ(Save(8), BytesOf("XXX\r\n   "));
}

TEST_F(TextFiles, LoadsMatricesLineByLine) {
  struct Case {
    uint8_t item;
    std::string text;
    Picture expected;  // loaded into a 4 x 4 character whose dots were all set
  };
  const Case cases[] = {
      {7, "0110\r\n1001\r\n", {".XX.", "X..X", "XXXX", "XXXX"}},
      {7, "1111111111\r\n0000\r\n", {"XXXX", "....", "XXXX", "XXXX"}},  // the rest skipped
      {7, "11 0\r\n0\r\n", {"XXXX", ".XXX", "XXXX", "XXXX"}},           // a blank ends the row
      {7, "ab0\r\n\r\n00\r\n", {".XXX", "..XX", "XXXX", "XXXX"}},  // so is an empty line
      {8, "X x\r\n  X \r\n", {"X.XX", "..X.", "XXXX", "XXXX"}},
      {8, " \r\nxX", {".XXX", "XXXX", "XXXX", "XXXX"}},  // the last byte is never read
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(MakeCharacter(p, 65, {}, {"XXXX", "XXXX", "XXXX", "XXXX"}));
    Load(c.item, c.text);
    EXPECT_EQ(PictureOf(p), c.expected) << c.text;
  }
}

TEST_F(TextFiles, SavesHexadecimalScanUnitsOnEightyColumnLines) {
  ASSERT_TRUE(MakeBlank(p, 65, {}, 16, 16));
  for (uint16_t i = 0; i < 32; ++i) p.font.current.DotData[i] = static_cast<uint8_t>(i * 7);
  const Bytes saved = Save(9);
  const std::string text(saved.begin(), saved.end());
  ASSERT_EQ(text.size(), 81u);  // 16 groups of four digits and 15 blanks, then CR LF
  EXPECT_EQ(text.substr(0, 15), "0007 0E15 1C23 ");
  EXPECT_EQ(text.substr(70), "C4CB D2D9\r\n");

  ASSERT_TRUE(MakeBlank(p, 66, {}, 8, 4));  // ScanBytes 1, DL 4
  for (uint16_t i = 0; i < 4; ++i) p.font.current.DotData[i] = static_cast<uint8_t>(0xA0 + i);
  EXPECT_EQ(Save(9), BytesOf("A0 A1 A2 A3 "));
}

TEST_F(TextFiles, LoadsHexadecimalPairsCompletingALoneDigit) {
  ASSERT_TRUE(MakeBlank(p, 65, {}, 8, 4));
  p.font.current.DotData[3] = 0x99;
  p.font.current.DL = 3;
  Load(9, "0F A0 3\r\n");
  p.font.current.DL = 4;
  EXPECT_EQ(DotBytes(), (Bytes{0x0F, 0xA0, 0x30, 0x99}));
}

TEST_F(TextFiles, RoundTripsKeepEveryDot) {
  std::mt19937 random(7);
  const Format formats[] = {{1, 8, 1}, {2, 8, 1}, {3, 24, 1}, {3, 9, 2}};
  for (const Format f : formats) {
    for (uint8_t item = 7; item <= 9; ++item) {
      Picture rows(21, std::string(13, '.'));
      for (std::string& row : rows)
        for (char& dot : row) dot = random() % 2 != 0 ? 'X' : '.';
      ASSERT_TRUE(MakeCharacter(p, 65, f, rows));
      const Bytes dots = DotBytes();
      const Bytes saved = Save(item);
      ASSERT_TRUE(MakeBlank(p, 65, f, 13, 21));
      Load(item, std::string(saved.begin(), saved.end()));
      EXPECT_EQ(PictureOf(p), rows) << "format " << int{f.DF} << " item " << int{item};
      if (item == 9) {
        EXPECT_EQ(DotBytes(), dots) << "format " << int{f.DF};
      }
    }
  }
}

}  // namespace
