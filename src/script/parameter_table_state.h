#pragma once
// The parameter table: named numeric values and named texts shared by scripts, screens
// and the program's working settings.
#include <array>
#include <cstdint>

namespace script {

// Two 8-bit characters, the first in the high byte ("CW" is 0x4357); 0 marks an empty
// slot. High byte 1 or 2 with a slot number in the low byte is a resolved reference to a
// numeric or a text slot, the form the evaluator writes over a name it has found.
using ParameterName = uint16_t;

constexpr ParameterName ToParameterName(uint8_t first, uint8_t second) {
  return static_cast<ParameterName>(first << 8 | second);
}

enum class ParameterKind : uint8_t { NotFound = 0, Numeric = 1, Text = 2 };

inline constexpr uint8_t kNumericReference = 1;
inline constexpr uint8_t kTextReference = 2;
// The slots of the built-in names that loading, saving and printing set, and the
// reference that reaches a slot without a search (the built-in names never move).
inline constexpr uint16_t kSlotCC = 9, kSlotCW = 10, kSlotCH = 11, kSlotDL = 13, kSlotDC = 23, kSlotFS = 26, kSlotEE = 43;
constexpr ParameterName NumericReference(uint16_t slot) {
  return ToParameterName(kNumericReference, static_cast<uint8_t>(slot));
}
inline constexpr uint16_t kNumericSlots = 128;
inline constexpr uint16_t kTextSlots = 8;
// Slots 1 to 5 are the per-character variables, named "?" until a script names them.
inline constexpr uint16_t kCharacterVariableSlots = 5;
inline constexpr ParameterName kUnnamedCharacterVariable = 0x003F;

struct NumericSlot {
  ParameterName name = 0;
  int32_t value = 0;
  const uint8_t* description = nullptr;  // length-prefixed, in the script; none = nullptr
};

struct TextSlot {
  ParameterName name = 0;
  // The slot's own storage (length byte and characters), or nullptr for the shared empty
  // text. Slot 1 (DM) always refers to the fixed design macro buffer.
  uint8_t* storage = nullptr;
  // Bytes of the slot's own block: the length + 1 of the text that caused the allocation,
  // so a 255-character text needs 256 and the field is wider than a byte. 0 = no block.
  uint16_t capacity = 0;
  const uint8_t* description = nullptr;
};

struct ParameterTable {
  // Index 0 is unused so that slot numbers index the arrays directly.
  std::array<NumericSlot, kNumericSlots + 1> numeric{};
  std::array<TextSlot, kTextSlots + 1> text{};
  // The slot left by the last lookup or assignment; 0 when nothing was found or stored.
  uint16_t CurrentSlot = 0;
};

}  // namespace script
