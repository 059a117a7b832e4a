#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, MapsToUnicodeAndBack) {
  const std::pair<uint8_t, char32_t> cases[] = {
      {'A', U'A'},      {1, U'\u263A'},    {127, U'\u2302'},  {130, U'\u00E9'},
      {201, U'\u2554'}, {205, U'\u2550'},  {219, U'\u2588'},  {255, U'\u00A0'},
      {0, U' '},
  };
  for (const auto& [byte, unicode] : cases) EXPECT_EQ(platform::Cp437ToUnicode(byte), unicode);
  for (int byte = 1; byte < 256; ++byte)
    EXPECT_EQ(platform::UnicodeToCp437(platform::Cp437ToUnicode(static_cast<uint8_t>(byte))), byte);
  EXPECT_EQ(platform::UnicodeToCp437(U'\u20AC'), -1);
}

TEST(Cp437, EncodesUtf8) {
  std::string text;
  for (char32_t c : {U'A', U'\u00E9', U'\u2554', U'\U0001F600'}) platform::AppendUtf8(text, c);
  EXPECT_EQ(text, "A\xc3\xa9\xe2\x95\x94\xf0\x9f\x98\x80");
}

}  // namespace
