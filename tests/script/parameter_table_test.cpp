/*
 * Checks the table through which a script reaches program settings by two-letter name. Lookups and
 * assignments leave the slot they reached in CurrentSlot, with 0 for a miss, and the tests read
 * results through that shared index. ApplyParameters carries numeric values out to the working
 * settings and CaptureParameters brings them back. Named texts other than DM live in blocks
 * charged to the program's memory, so several tests compare the amount in use before and after.
 * The fixture supplies a reset and captured table; the memory-failure test builds its own program.
 */
#include "script/parameter_table.h"

#include <cstdint>
#include <string>

#include "font/font_fixture.h"
#include "platform/console.h"
#include "script_fixture.h"
#include "support/typed_keys.h"

namespace {

using script::ParameterKind;
using testing_support::Name;
using testing_support::ScriptFixture;
using testing_support::Text;

class ParameterTableTest : public ScriptFixture {
 protected:
  // The lookup moves CurrentSlot, so check that index before calling this, not after. A miss is
  // recorded as a failure, yet the read still goes on, from slot 0.
  int32_t Value(const char (&name)[3]) {
    EXPECT_EQ(script::FindParameter(p.table, Name(name)), ParameterKind::Numeric) << name;
    return p.table.numeric[p.table.CurrentSlot].value;
  }
  // Byte 0 is the length and no terminator is consulted: a text of 5 lies in text[1] to text[5].
  std::string TextOf(uint16_t slot) {
    const uint8_t* text = script::TextVariable(p.table, slot);
    return std::string(text + 1, text + 1 + text[0]);
  }
};

TEST_F(ParameterTableTest, ResetLaysOutTheSlots) {
  const auto& numeric = p.table.numeric;
  for (uint16_t slot = 1; slot <= 5; ++slot) EXPECT_EQ(numeric[slot].name, 0x003F);
  EXPECT_EQ(numeric[6].name, Name("OR"));
  EXPECT_EQ(numeric[17].name, Name("??"));
  EXPECT_EQ(numeric[34].name, Name("GA"));
  EXPECT_EQ(numeric[44].name, Name("EP"));
  // A zero name marks a free slot; from here on a script's own names are entered.
  EXPECT_EQ(numeric[45].name, 0);

  EXPECT_EQ(script::FindParameter(p.table, Name("DM")), ParameterKind::Text);
  EXPECT_EQ(p.table.CurrentSlot, 1);
  const uint8_t* description = p.table.text[1].description;
  EXPECT_EQ(std::string(description + 1, description + 1 + description[0]),
            "Design screen macro");
  EXPECT_EQ(p.table.text[1].capacity, 255);
}

TEST_F(ParameterTableTest, LookupsAndReferences) {
  EXPECT_EQ(script::FindParameter(p.table, Name("CW")), ParameterKind::Numeric);
  EXPECT_EQ(p.table.CurrentSlot, 10);
  EXPECT_EQ(script::FindParameter(p.table, Name("cw")), ParameterKind::NotFound);  // case counts
  // A failed search clears the index, so the 10 left by CW cannot pass for a hit.
  EXPECT_EQ(p.table.CurrentSlot, 0);

  // A high byte of 1 or 2 makes the name a resolved reference to the numeric or the text table,
  // and the low byte is the slot: 0x010A is numeric slot 10. Valid slots run from 1 to 128
  // (0x0180) and from 1 to 8 (0x0208). The range alone decides, so slot 128 is found although a
  // reset leaves it unnamed.
  struct Reference {
    script::ParameterName name;
    ParameterKind kind;
    uint16_t slot;
  };
  for (Reference r : {Reference{0x010A, ParameterKind::Numeric, 10},
                      Reference{0x0180, ParameterKind::Numeric, 128},
                      Reference{0x0208, ParameterKind::Text, 8},
                      Reference{0x0100, ParameterKind::NotFound, 0},
                      Reference{0x0181, ParameterKind::NotFound, 0},
                      Reference{0x0200, ParameterKind::NotFound, 0},
                      Reference{0x0209, ParameterKind::NotFound, 0},
                      Reference{0x0000, ParameterKind::NotFound, 0}}) {
    EXPECT_EQ(script::FindParameter(p.table, r.name), r.kind) << std::hex << r.name;
    EXPECT_EQ(p.table.CurrentSlot, r.slot) << std::hex << r.name;
  }
}

TEST_F(ParameterTableTest, AssignmentFindsOrCreatesTheName) {
  script::SetNumericParameter(p, Name("cw"), 5);  // lower case: a user variable
  EXPECT_EQ(p.table.CurrentSlot, 45);
  script::SetNumericParameter(p, Name("CW"), 7);
  EXPECT_EQ(p.table.CurrentSlot, 10);
  script::SetNumericParameter(p, 0x010A, 9);  // a resolved reference writes its slot
  EXPECT_EQ(Value("CW"), 9);
  EXPECT_EQ(Value("cw"), 5);

  // A text reference or a slot that does not exist names no numeric slot.
  script::SetNumericParameter(p, 0x0203, 1);
  EXPECT_EQ(p.table.CurrentSlot, 0);
  // 0xC8 is slot 200, beyond the last numeric slot, 128.
  script::SetNumericParameter(p, 0x01C8, 1);
  EXPECT_EQ(p.table.CurrentSlot, 0);
  // The next new name would go here. It is still free, so neither rejected reference was entered
  // as if it were a name.
  EXPECT_EQ(p.table.numeric[46].name, 0);
}

// A statement's target is remembered by the position of its name, but only while the
// remembered slot still holds the name: after a reset, or for the "?" of slots 1 to 5
// once X has named the first, the assignment goes where a search sends it.
TEST_F(ParameterTableTest, RememberedTargetSlotsFollowTheTable) {
  const uint16_t position = 3;
  script::SetNumericParameterAt(p, position, Name("XY"), 5);
  script::SetNumericParameterAt(p, position, Name("XY"), 6);
  EXPECT_EQ(p.table.CurrentSlot, 45);
  EXPECT_EQ(Value("XY"), 6);

  script::ResetParameterTable(p);
  // After the reset slot 45 holds name 0, so comparing the remembered slot's name with this target
  // would match. The zero has to be refused first, or 7 would land in a free slot.
  script::SetNumericParameterAt(p, position, 0, 7);  // the empty mark names no slot
  EXPECT_EQ(p.table.CurrentSlot, 0);
  EXPECT_EQ(p.table.numeric[45].value, 0);
  script::SetNumericParameterAt(p, position, Name("ZZ"), 8);
  EXPECT_EQ(p.table.CurrentSlot, 45);
  EXPECT_EQ(Value("ZZ"), 8);

  script::SetNumericParameterAt(p, 9, 0x003F, 9);
  EXPECT_EQ(p.table.CurrentSlot, 1);
  p.table.numeric[1].name = Name("K1");  // as an X statement names it
  // Slot 1 is now K1, so the slot remembered for position 9 no longer fits and the search moves on
  // to the next "?", leaving the 9 in slot 1 alone.
  script::SetNumericParameterAt(p, 9, 0x003F, 10);
  EXPECT_EQ(p.table.CurrentSlot, 2);
  EXPECT_EQ(p.table.numeric[1].value, 9);
}

TEST_F(ParameterTableTest, FullNumericTableDropsNewNames) {
  // Slots 45 to 128 are 84 free places, filled with the distinct names 0x612D to 0x6180. ASSERT
  // stops at the first wrong slot because the checks below need a table that is really full.
  for (uint16_t slot = 45; slot <= 128; ++slot) {
    script::SetNumericParameter(p, static_cast<script::ParameterName>(0x6100 + slot), slot);
    ASSERT_EQ(p.table.CurrentSlot, slot);
  }
  script::SetNumericParameter(p, Name("ZZ"), 1);
  EXPECT_EQ(p.table.CurrentSlot, 0);
  EXPECT_EQ(script::FindParameter(p.table, Name("ZZ")), ParameterKind::NotFound);
  script::SetNumericParameter(p, Name("CW"), 3);  // existing names still take values
  EXPECT_EQ(p.table.CurrentSlot, 10);
}

TEST_F(ParameterTableTest, CharacterVariablesFollowSlotsOneToFive) {
  p.table.numeric[3].name = Name("K3");  // as an X statement names it
  // Slots 1 to 5 stand for CharacterVariables[0] to [4], and an assignment writes through at once,
  // without ApplyParameters. The link goes by slot, so the new name does not break it.
  script::SetNumericParameter(p, Name("K3"), 77);
  EXPECT_EQ(p.font.current.CharacterVariables[2], 77);
  script::SetNumericParameter(p, 0x0105, -4);
  EXPECT_EQ(p.font.current.CharacterVariables[4], -4);

  p.font.current.CharacterVariables = {1, 2, 3, 4, 5};
  script::CaptureParameters(p);
  EXPECT_EQ(p.table.numeric[1].value, 1);
  EXPECT_EQ(p.table.numeric[5].value, 5);
  // Writing the table directly bypasses that write-through, so ApplyParameters has to carry the
  // value over.
  p.table.numeric[2].value = 200;
  script::ApplyParameters(p);
  EXPECT_EQ(p.font.current.CharacterVariables[1], 200);
}

// Each setting keeps the low bits of the value and is read back with its signedness.
TEST_F(ParameterTableTest, ApplyAndCaptureKeepEachSettingsWidth) {
  struct Width {
    const char name[3];
    int32_t assigned;
    int32_t readBack;
  };
  // DF keeps 8 unsigned bits, so 300 - 256 gives 44. TO keeps 16 signed bits, so 40000 - 65536
  // gives -25536. CW keeps 16 unsigned bits and turns -1 into 65535, while AA is a signed byte,
  // where 128 becomes -128.
  const Width cases[] = {
      {"DF", 300, 44},       {"CW", -1, 65535},   {"LO", -1, -1},     {"TO", 40000, -25536},
      {"OR", 257, 1},        {"CC", 0x141, 0x41}, {"DL", 70000, 4464}, {"QP", 65535, -1},
      {"Q0", -1, 65535},     {"Q4", 256 + 9, 9},  {"AA", 128, -128},  {"HD", 255, -1},
      {"MS", 65536 + 36, 36}, {"YS", -3, -3},     {"EP", 32768, -32768}, {"BH", 65537, 1},
  };
  for (const Width& w : cases) {
    script::SetNumericParameter(p, Name(w.name), w.assigned);
    script::ApplyParameters(p);
    // Value reads the table, so this capture is needed to see what the working setting kept.
    script::CaptureParameters(p);
    EXPECT_EQ(Value(w.name), w.readBack) << w.name;
  }
  EXPECT_EQ(p.font.current.DF, 44);
  EXPECT_EQ(p.font.current.CurrentCode, 0x41);
  EXPECT_EQ(p.font.current.CW, 65535);
}

// Every mirrored slot reaches its own working setting, and back.
TEST_F(ParameterTableTest, EverySettingHasItsSlot) {
  // Listed in slot order, without the slots that have no working setting, and matched by index
  // with the working array below. A name added here needs its field at the same index there.
  const char* names[] = {"OR", "LO", "TO", "CC", "CW", "CH", "XD", "DL", "DF", "PW", "YD",
                         "QP", "Q0", "Q1", "Q2", "Q3", "DC", "AA", "FW", "FH", "BL", "OO",
                         "YS", "MS", "MF", "GA", "HD", "Q4", "Q5", "Q6", "AW", "BW", "AH",
                         "BH", "EP"};
  int32_t value = 1;
  for (const char* n : names) {
    // The values 1 to 35 are all different, so two settings with swapped slots would show.
    script::SetNumericParameter(p, script::ToParameterName(n[0], n[1]), value++);
  }
  script::ApplyParameters(p);
  const font::CurrentCharacter& c = p.font.current;
  const font::FontCell& cell = p.font.cell;
  const design::DisplaySettings& d = p.display;
  const int32_t working[] = {c.OR, c.LO, c.TO, c.CurrentCode, c.CW, c.CH, c.XD, c.DL, c.DF,
                             c.PW, c.YD, d.GraphicsMode, d.Q0, d.Q1, d.Q2, d.Q3, c.DC,
                             p.design.AA, cell.FW, cell.FH, cell.BL, cell.OO, d.YS,
                             p.design.MS, p.design.MF, d.GraphicsDriver, p.shell.HD, d.Q4,
                             d.Q5, d.Q6, cell.AW, cell.BW, cell.AH, cell.BH, c.EP};
  for (size_t i = 0; i < std::size(names); ++i) {
    // GA 26 is no adapter: the layout leaves QP (12) as applied.
    EXPECT_EQ(working[i], static_cast<int32_t>(i + 1)) << names[i];
  }
  // Apply also derives the zero-based limits: 5 - 1 and 6 - 1.
  EXPECT_EQ(c.LastColumn, 4);  // CW 5
  EXPECT_EQ(c.LastRow, 5);     // CH 6

  // The reset leaves the working settings alone, so the capture can refill the table from them;
  // this tests the opposite direction.
  script::ResetParameterTable(p);
  script::CaptureParameters(p);
  for (size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(Value({names[i][0], names[i][1], 0}), static_cast<int32_t>(i + 1)) << names[i];
  }
}

TEST_F(ParameterTableTest, TableOnlySlotsKeepTheirValues) {
  // No working setting stands behind these names, so capture must not overwrite their slots.
  for (const char* n : {"??", "FP", "FS", "EE"}) {
    script::SetNumericParameter(p, script::ToParameterName(n[0], n[1]), -123);
  }
  script::ApplyParameters(p);
  script::CaptureParameters(p);
  for (int slot : {17, 25, 26, 43}) EXPECT_EQ(p.table.numeric[slot].value, -123);
}

TEST_F(ParameterTableTest, AdapterLayoutFollowsGaAfterQp) {
  script::SetNumericParameter(p, Name("QP"), 2);
  script::SetNumericParameter(p, Name("GA"), 1);
  // Both parameters reach GraphicsMode: QP puts 2 there, then the row chosen by GA replaces it
  // with 3. Applied in the other order, the 2 would remain.
  script::ApplyParameters(p);
  EXPECT_EQ(p.display.GraphicsMode, 3);  // the CGA row's mode wins over QP
  EXPECT_EQ(p.display.GridAreaWidth, 248);
  EXPECT_TRUE(p.display.GraphicsAvailable);

  script::SetNumericParameter(p, Name("GA"), -2);
  script::ApplyParameters(p);
  EXPECT_FALSE(p.display.GraphicsAvailable);
}

TEST_F(ParameterTableTest, TextBlocksAreReusedAndGrown) {
  uint32_t before = p.platform.memory.inUse;
  script::SetTextVariable(p, Name("NM"), Text("0123456789").data());
  EXPECT_EQ(p.table.CurrentSlot, 2);
  // Capacity counts the length byte too: 10 characters + 1.
  EXPECT_EQ(p.table.text[2].capacity, 11);
  const uint8_t* block = p.table.text[2].storage;

  // These 5 characters need 6 bytes and fit the 11 already held, so the block stays in place. The
  // 20 characters further down need 21 and force a larger one.
  script::SetTextVariable(p, Name("NM"), Text("abcde").data());
  EXPECT_EQ(p.table.text[2].capacity, 11);
  EXPECT_EQ(p.table.text[2].storage, block);
  EXPECT_EQ(TextOf(2), "abcde");

  script::SetTextVariable(p, Name("NM"), Text(std::string(20, 'x')).data());
  EXPECT_EQ(p.table.text[2].capacity, 21);
  EXPECT_EQ(TextOf(2), std::string(20, 'x'));

  script::SetTextVariable(p, 0x0202, Text("").data());  // by reference, an empty text
  EXPECT_EQ(TextOf(2), "");
  EXPECT_EQ(p.table.text[2].capacity, 21);

  script::ResetParameterTable(p);
  // The count returns to its start only if growing released the smaller block and the reset
  // released the larger.
  EXPECT_EQ(p.platform.memory.inUse, before);
  EXPECT_EQ(script::FindParameter(p.table, Name("NM")), ParameterKind::NotFound);
}

// A script may hold a reference to a text slot that has no name yet; the block that
// such a write obtains is reused or released once a name takes the slot.
TEST_F(ParameterTableTest, TextWrittenThroughAReferenceToAnEmptySlotIsNotLost) {
  uint32_t before = p.platform.memory.inUse;
  // This gives text slot 5 a block but no name. DM holds slot 1, so T2 to T5 take slots 2 to 5,
  // and the last of them meets a slot that already owns storage.
  script::SetTextVariable(p, 0x0205, Text(std::string(40, 'r')).data());
  for (const char* n : {"T2", "T3", "T4", "T5"}) {
    script::SetTextVariable(p, script::ToParameterName(n[0], n[1]), Text("t").data());
  }
  EXPECT_EQ(p.table.CurrentSlot, 5);
  EXPECT_EQ(TextOf(5), "t");
  script::ResetParameterTable(p);
  EXPECT_EQ(p.platform.memory.inUse, before);
}

TEST_F(ParameterTableTest, NinthTextNameIsDropped) {
  // DM occupies the first of the eight text slots, which leaves room for seven names: T0 goes to
  // slot 2 and T6 to slot 8.
  for (uint8_t i = 0; i < 7; ++i) {
    script::SetTextVariable(p, script::ToParameterName('T', static_cast<uint8_t>('0' + i)),
                            Text("t").data());
    ASSERT_EQ(p.table.CurrentSlot, i + 2);
  }
  script::SetTextVariable(p, Name("T9"), Text("lost").data());
  EXPECT_EQ(p.table.CurrentSlot, 0);
  EXPECT_EQ(script::FindParameter(p.table, Name("T9")), ParameterKind::NotFound);
  script::SetTextVariable(p, 0x0102, Text("x").data());  // a numeric reference is no text
  EXPECT_EQ(p.table.CurrentSlot, 0);
}

TEST_F(ParameterTableTest, DesignMacroUsesItsFixedBuffer) {
  uint32_t before = p.platform.memory.inUse;
  // A length byte allows no more than 255 characters. With the length at index 0 the last one lies
  // at index 255, so the fixed buffer needs 256 bytes.
  std::string longest(255, 'M');
  script::SetTextVariable(p, Name("DM"), Text(longest).data());
  EXPECT_EQ(p.table.CurrentSlot, 1);
  EXPECT_EQ(p.platform.memory.inUse, before);
  EXPECT_EQ(p.design.DesignMacro[0], 255);
  EXPECT_EQ(p.design.DesignMacro[255], 'M');
  EXPECT_EQ(p.table.text[1].capacity, 255);

  script::ResetParameterTable(p);
  EXPECT_EQ(script::FindParameter(p.table, Name("DM")), ParameterKind::Text);
  EXPECT_EQ(p.table.CurrentSlot, 1);
  EXPECT_EQ(TextOf(1), longest);  // the macro itself survives a reset
}

TEST(ParameterTableMemory, NoMemoryForTextReportsAndKeepsTheName) {
  testing_support::TypedProgram typed("\r");
  Program& p = *typed;
  script::ResetParameterTable(p);
  p.platform.memory.budget = p.platform.memory.inUse;  // nothing left to grant
  script::SetTextVariable(p, testing_support::Name("NM"), Text("abc").data());
  EXPECT_EQ(p.table.CurrentSlot, 2);
  EXPECT_EQ(p.table.text[2].name, testing_support::Name("NM"));
  EXPECT_EQ(p.table.text[2].capacity, 0);
  // Even without a block the slot must yield a readable text, here one of length 0.
  EXPECT_EQ(script::TextVariable(p.table, 2)[0], 0);
  bool reported = false;
  // The message may stand on any row, counted from 1, but has to begin in the first column, which
  // is what a find result of 0 means.
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    std::string line = platform::RowText(p.platform.console, row);
    if (line.find("h01: Value too large or not enough memory.") == 0) reported = true;
  }
  EXPECT_TRUE(reported);
}

// Fetching and storing characters leave the table mirroring the current character.
TEST_F(ParameterTableTest, CharacterStoreKeepsTheTableCurrent) {
  ASSERT_TRUE(font_testing::MakeBlank(p, 0x41, {}, 12, 20));
  p.font.current.CharacterVariables[0] = 9;
  // The 9 was set on 0x41 and is stored with it before 0x42 becomes current.
  font::StoreCurrentCharacter(p);
  ASSERT_TRUE(font_testing::MakeBlank(p, 0x42, {}, 8, 8));
  // No CaptureParameters call comes before these reads: making a character current has to refresh
  // the table by itself.
  EXPECT_EQ(Value("CC"), 0x42);
  EXPECT_EQ(Value("CW"), 8);

  ASSERT_TRUE(font::SelectCharacter(p, 0x41));
  EXPECT_EQ(Value("CC"), 0x41);
  EXPECT_EQ(Value("CW"), 12);
  EXPECT_EQ(Value("CH"), 20);
  EXPECT_EQ(p.table.numeric[1].value, 9);
}

}  // namespace
