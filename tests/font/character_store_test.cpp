// The character store: start-up character, selection, fetch and store, blank characters,
// moving and deleting, and the memory each record takes.
#include <gtest/gtest.h>

#include "font_fixture.h"
#include "support/typed_keys.h"

namespace {

using font_testing::Format;
using font_testing::MakeBlank;
using font_testing::NewProgram;

uint32_t MemoryInUse(const Program& p) { return p.platform.memory.inUse; }

// The start-up sequence: start values, then a blank character at code 0.
bool StartUp(Program& p) {
  // No geometry is set here, so the blank is built from the values a fresh Program starts with. A
  // refused preparation ends the sequence before any record is created.
  if (!font::PrepareReshape(p, font::ReshapeOp::ReshapeNone, 0)) return false;
  font::CreateBlankCharacter(p);
  return true;
}

TEST(CharacterStore, StartUpLeavesOneBlank16By16CharacterAtCode0) {
  auto p = NewProgram();
  ASSERT_TRUE(StartUp(*p));
  const font::CurrentCharacter& c = p->font.current;
  EXPECT_EQ(c.CurrentCode, 0);
  EXPECT_EQ(c.CW, 16);
  EXPECT_EQ(c.CH, 16);
  EXPECT_EQ(c.DF, 1);
  EXPECT_EQ(c.ScanBytes, 2);
  // Two bytes hold a row of 16 dots, so 16 rows take 32 bytes; the record adds 40 bytes to them,
  // hence the size of 72 below.
  EXPECT_EQ(c.DL, 32);
  EXPECT_EQ(c.TO, 15);
  EXPECT_EQ(c.EP, 16);
  EXPECT_EQ(p->font.store.slots[0].size, 72);
  EXPECT_EQ(MemoryInUse(*p), 80u);  // 72 bytes granted in 16-byte units
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(p->font.store.slots[code].record, nullptr);
    EXPECT_EQ(p->font.store.slots[code].size, 0);
  }
  for (uint16_t i = 0; i < 32; ++i) EXPECT_EQ(c.DotData[i], 0);
}

TEST(CharacterStore, SelectingAnEmptyCodeChangesNothing) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 5, {2, 8, 1}, 10, 9));
  // Changed in the working values only and not stored, so a selection that touched those values
  // before finding slot 6 empty would lose the -4.
  p->font.current.LO = -4;
  const font::CurrentCharacter before = p->font.current;
  EXPECT_FALSE(font::SelectCharacter(*p, 6));
  const font::CurrentCharacter& c = p->font.current;
  EXPECT_EQ(c.CurrentCode, 5);
  EXPECT_EQ(c.record, before.record);
  EXPECT_EQ(c.LO, -4);
  EXPECT_EQ(c.DF, 2);
  EXPECT_EQ(c.DL, before.DL);
}

TEST(CharacterStore, StoredFieldsComeBackOnFetch) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 0x20, {3, 9, 2}, 10, 20));
  font::CurrentCharacter& c = p->font.current;
  c.OR = 1;
  // These values lie at or near the ends of their ranges, so a field kept too narrow or with the
  // wrong sign shows: 200 would turn negative in a signed byte.
  c.XD = 200;
  c.LO = -32768;
  c.TO = -1;
  c.EP = 32767;
  c.DC = 65535;
  c.CharacterVariables = {1, -1, 2147483647, -2147483647 - 1, 0x01020304};
  font::StoreCurrentCharacter(*p);
  // A second character of another format takes over the working values, so what is checked after
  // the selection has to come from the record of 0x20.
  ASSERT_TRUE(MakeBlank(*p, 0x21, {1, 8, 1}, 16, 16));
  c.CharacterVariables = {};
  c.XD = 1;
  ASSERT_TRUE(font::SelectCharacter(*p, 0x20));
  EXPECT_EQ(c.CurrentCode, 0x20);
  EXPECT_EQ(c.DF, 3);
  EXPECT_EQ(c.PW, 9);
  EXPECT_EQ(c.YD, 2);
  EXPECT_EQ(c.CW, 10);
  EXPECT_EQ(c.LastColumn, 9);
  EXPECT_EQ(c.CH, 20);
  EXPECT_EQ(c.LastRow, 19);
  EXPECT_EQ(c.OR, 1);
  EXPECT_EQ(c.XD, 200);
  EXPECT_EQ(c.LO, -32768);
  EXPECT_EQ(c.TO, -1);
  EXPECT_EQ(c.EP, 32767);
  EXPECT_EQ(c.DC, 65535);
  EXPECT_EQ(c.CharacterVariables[1], -1);
  EXPECT_EQ(c.CharacterVariables[2], 2147483647);
  EXPECT_EQ(c.CharacterVariables[3], -2147483647 - 1);
  EXPECT_EQ(c.CharacterVariables[4], 0x01020304);
  // Nine wires need 2 bytes a column, so 10 columns make a pass of 20 bytes and 2 passes a stripe
  // of 40. A stripe covers 18 rows, so 20 rows need 2 stripes, 80 bytes.
  EXPECT_EQ(c.DL, 80);
  EXPECT_EQ(c.WirePassRows, 18);
  EXPECT_EQ(c.BytesPerWireColumn, 2);
  // Little-endian fields at their places in the header.
  EXPECT_EQ(c.record[1], 10);
  EXPECT_EQ(c.record[2], 0);
  EXPECT_EQ(c.record[3], 20);
  EXPECT_EQ(c.record[14], 3);
  // The variables start at byte 18 and take 4 bytes each, so the fifth begins at 18 + 16 with its
  // lowest byte, 0x04, and ends with 0x01.
  EXPECT_EQ(c.record[18 + 16], 0x04);
  EXPECT_EQ(c.record[18 + 19], 0x01);
}

TEST(CharacterStore, DotsAreEditedInTheStoredRecord) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 1, {1, 8, 1}, 16, 16));
  ASSERT_TRUE(MakeBlank(*p, 2, {1, 8, 1}, 16, 16));
  ASSERT_TRUE(font::SelectCharacter(*p, 1));
  font::SetDot(*p, 3, 4, true);
  // No store call comes before this selection: SetDot writes through DotData into the record
  // itself, so leaving the character loses nothing.
  ASSERT_TRUE(font::SelectCharacter(*p, 2));
  EXPECT_FALSE(font::GetDot(*p, 3, 4));
  ASSERT_TRUE(font::SelectCharacter(*p, 1));
  EXPECT_TRUE(font::GetDot(*p, 3, 4));
}

TEST(CharacterStore, ReplacingACharacterDoesNotGrowTheMemoryInUse) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 9, {1, 8, 1}, 16, 16));
  const uint32_t inUse = MemoryInUse(*p);
  // Compared as well as the total, because the total alone would not show free memory being split
  // into pieces.
  const uint32_t largest = platform::LargestFreeBlock(p->platform.memory);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(MakeBlank(*p, 9, {1, 8, 1}, 16, 16));
  EXPECT_EQ(MemoryInUse(*p), inUse);
  EXPECT_EQ(platform::LargestFreeBlock(p->platform.memory), largest);
  ASSERT_TRUE(MakeBlank(*p, 10, {1, 8, 1}, 16, 16));
  EXPECT_EQ(MemoryInUse(*p), 2 * inUse);
  font::DeleteCharacter(*p, 9);
  font::DeleteCharacter(*p, 10);
  EXPECT_EQ(MemoryInUse(*p), 0u);
}

TEST(CharacterStore, BlankCharacterNeedsMemory) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 0, {1, 8, 1}, 16, 16));
  p->platform.memory.budget = MemoryInUse(*p) + 16;
  font::CurrentCharacter& c = p->font.current;
  const uint8_t* record = c.record;
  // Setting the code directly aims the creation at the empty slot 1 while the working values still
  // refer to the record of code 0. The failure has to leave that reference intact.
  c.CurrentCode = 1;
  font::CreateBlankCharacter(*p);  // 72 bytes do not fit in 16
  EXPECT_EQ(p->font.store.slots[1].record, nullptr);
  EXPECT_EQ(c.record, record);
  EXPECT_EQ(p->font.store.slots[0].record, record);
}

TEST(CharacterStore, MoveFilesTheCharacterUnderTheNewCodeAndSaysSo) {
  // The one typed Return answers the notice of the move; the empty buffer checked further down
  // shows that it was consumed.
  testing_support::TypedProgram p("\r");
  ASSERT_TRUE(MakeBlank(*p, 0x41, {1, 8, 1}, 8, 8));
  ASSERT_TRUE(MakeBlank(*p, 0x30, {2, 8, 1}, 10, 9));
  font::SetDot(*p, 1, 1, true);
  const uint8_t* moved = p->font.current.record;
  const uint32_t inUse = MemoryInUse(*p);
  font::MoveCurrentCharacterTo(*p, 0x41);
  EXPECT_EQ(p->font.current.CurrentCode, 0x41);
  // The same pointer shows that the record changes slots without being copied. Its 10 columns of 9
  // rows take 2 bytes each, so its size is 40 + 20.
  EXPECT_EQ(p->font.store.slots[0x41].record, moved);
  EXPECT_EQ(p->font.store.slots[0x41].size, 60);
  EXPECT_EQ(p->font.store.slots[0x30].record, nullptr);
  EXPECT_EQ(p->font.store.slots[0x30].size, 0);
  EXPECT_LT(MemoryInUse(*p), inUse);  // the old character of 0x41 is released
  EXPECT_NE(font_testing::ScreenText(*p).find(
                " Old data for code 41 is replaced.\n Hit Return to continue."),
            std::string::npos);
  EXPECT_TRUE(p->platform.keyboard.buffer.empty());
  ASSERT_TRUE(font::SelectCharacter(*p, 0x41));
  EXPECT_TRUE(font::GetDot(*p, 1, 1));
  EXPECT_EQ(p->font.current.DF, 2);
}

TEST(CharacterStore, MoveToTheCurrentCodeDoesNothing) {
  testing_support::TypedProgram p("");
  ASSERT_TRUE(MakeBlank(*p, 0x41, {1, 8, 1}, 8, 8));
  // Treated as an ordinary move, this would release the old record of the target code, which here
  // is the very record being moved.
  font::MoveCurrentCharacterTo(*p, 0x41);
  EXPECT_EQ(p->font.store.slots[0x41].size, 48);
  EXPECT_EQ(font_testing::ScreenText(*p).find("Old data"), std::string::npos);
}

TEST(CharacterStore, DeletingTheCurrentCodeLeavesNoRecordToWriteInto) {
  auto p = NewProgram();
  ASSERT_TRUE(MakeBlank(*p, 3, {1, 8, 1}, 16, 16));
  font::DeleteCharacter(*p, 3);
  const font::CurrentCharacter& c = p->font.current;
  EXPECT_EQ(c.record, nullptr);
  EXPECT_EQ(c.DotData, nullptr);
  EXPECT_EQ(p->font.store.slots[3].size, 0);
  // With no record, a write has to be dropped and a read has to give a clear dot, since DotData is
  // null.
  font::SetDot(*p, 0, 0, true);
  EXPECT_FALSE(font::GetDot(*p, 0, 0));
  font::StoreCurrentCharacter(*p);  // only refreshes the parameters
  EXPECT_EQ(p->font.store.slots[3].record, nullptr);
  // The working values still describe the deleted character, so a new blank takes them.
  ASSERT_TRUE(font::PrepareReshape(*p, font::ReshapeOp::ReshapeNone, 0));
  font::CreateBlankCharacter(*p);
  EXPECT_EQ(p->font.store.slots[3].size, 72);
}

TEST(CharacterStore, StoringUnderAChangedCodeKeepsOneSlotPerRecord) {
  // A script may set the current code without selecting; storing then files the record
  // under the new code. The old slot must not keep a second reference to it.
  auto p = NewProgram();
  // Code 1 holds 72 bytes, granted as 80, and code 2 holds 48. Storing under code 1 releases the
  // 80, so 48 remain in use.
  ASSERT_TRUE(MakeBlank(*p, 1, {1, 8, 1}, 16, 16));
  ASSERT_TRUE(MakeBlank(*p, 2, {1, 8, 1}, 8, 8));
  const uint8_t* record = p->font.current.record;
  p->font.current.CurrentCode = 1;
  font::StoreCurrentCharacter(*p);
  EXPECT_EQ(p->font.store.slots[1].record, record);
  EXPECT_EQ(p->font.store.slots[1].size, 48);
  EXPECT_EQ(p->font.store.slots[2].record, nullptr);
  EXPECT_EQ(MemoryInUse(*p), 48u);
  // If slot 2 still referred to this record, deleting code 2 later would release it a second time.
  font::DeleteCharacter(*p, 1);
  EXPECT_EQ(MemoryInUse(*p), 0u);
}

}  // namespace
