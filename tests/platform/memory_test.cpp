/*
 * Checks how blocks are charged against a budget and when they are refused.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryBlocks, GrantsWholeUnitsWithinBudget) {
  platform::Memory m;
  m.budget = 1024;
  uint8_t* block = platform::AllocateBlock(m, 72);
  ASSERT_NE(block, nullptr);
  // 72 bytes are charged as five 16-byte units, 80 bytes.
  EXPECT_EQ(m.inUse, 80u);
  EXPECT_EQ(platform::LargestFreeBlock(m), 1024u - 80u);
  platform::FreeBlock(m, block, 72);
  // Freeing also clears the caller's pointer.
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(platform::LargestFreeBlock(m), 1024u);
}

TEST(MemoryBlocks, RefusesOversizeAndExhaustion) {
  platform::Memory m;
  // 65520 bytes is the largest block granted, whatever the budget.
  EXPECT_EQ(platform::AllocateBlock(m, 65521), nullptr);
  EXPECT_NE(platform::AllocateBlock(m, 65520), nullptr);
  platform::Memory small;
  small.budget = 96;
  EXPECT_NE(platform::AllocateBlock(small, 96), nullptr);
  EXPECT_EQ(platform::AllocateBlock(small, 1), nullptr);
  EXPECT_EQ(platform::LargestFreeBlock(small), 0u);
}

}  // namespace
