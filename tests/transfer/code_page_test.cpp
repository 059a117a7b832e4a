// Code pages read through iconv: the character of each code, the codes that have none,
// and the names that are no single-byte code page.
#include "transfer/code_page.h"

#include <gtest/gtest.h>

namespace {

using transfer::kNoCharacter;

TEST(CodePage, EachCodeHasThePagesCharacter) {
  struct Case {
    const char* page;
    uint8_t code;
    char32_t character;
  };
  const Case cases[] = {
      {"CP437", 0x41, U'A'},          {"CP437", 0x81, U'\u00FC'},     {"CP437", 0xB3, U'\u2502'},
      {"cp437", 0xFE, U'\u25A0'},     {"CP850", 0x9B, U'\u00F8'},     {"CP850", 0xD5, U'\u0131'},
      {"CP1252", 0x80, U'\u20AC'},    {"ISO-8859-2", 0xA1, U'\u0104'}, {"KOI8-R", 0xC1, U'\u0430'},
      {"KOI8-R", 0x80, U'\u2500'},
      // Undefined codes and control characters have none.
      {"CP1252", 0x81, kNoCharacter}, {"CP437", 0x00, kNoCharacter},  {"CP437", 0x1B, kNoCharacter},
      {"CP437", 0x7F, kNoCharacter},  {"ISO-8859-2", 0x85, kNoCharacter},
      {"UTF-8", 0xC3, kNoCharacter},  {"UTF-8", 0x7E, U'~'},
  };
  for (const Case& c : cases) {
    transfer::CodePageTable table{};
    ASSERT_TRUE(transfer::ReadCodePage(c.page, table)) << c.page;
    EXPECT_EQ(table[c.code], c.character) << c.page << " code " << int{c.code};
  }
}

TEST(CodePage, NamesOfNoSingleByteCodePageAreRefused) {
  transfer::CodePage page;
  ASSERT_TRUE(transfer::ChooseCodePage(page, "CP437"));
  for (const char* name : {"NO-SUCH-PAGE", "", "UCS-4", "UTF-16"}) {
    transfer::CodePageTable table{};
    EXPECT_FALSE(transfer::ReadCodePage(name, table)) << name;
    if (*name == '\0') continue;
    EXPECT_FALSE(transfer::ChooseCodePage(page, name)) << name;
    EXPECT_EQ(page.name, "CP437");
    EXPECT_EQ(page.characters[0xB3], U'\u2502');
  }
  // An empty name chooses none.
  ASSERT_TRUE(transfer::ChooseCodePage(page, ""));
  EXPECT_EQ(page.name, "");
  EXPECT_EQ(page.characters[0x41], kNoCharacter);
}

}  // namespace
