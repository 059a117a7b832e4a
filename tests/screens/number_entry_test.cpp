// Numbers typed on the parameter screens.
#include "screens/number_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ParseNumber, AcceptsSignedDecimalAndHexadecimal) {
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"12", 12},           {"  -5", -5},         {"+7", 7},
      {"$10", 16},          {"$ff", 255},         {"-$1A", -26},
      {"2147483647", 2147483647},                 {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
      {"", std::nullopt},   {"   ", std::nullopt}, {"12x", std::nullopt},
      {"1 ", std::nullopt}, {"-", std::nullopt},   {"$", std::nullopt},
      {"+-1", std::nullopt}, {"2147483648", std::nullopt}, {"$80000000", std::nullopt},
      {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"1.5", std::nullopt}, {"$g", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    int32_t value = 12345;
    EXPECT_EQ(screens::ParseNumber(text, value), expected.has_value()) << text;
    EXPECT_EQ(value, expected.value_or(12345)) << text;
  }
}

}  // namespace
