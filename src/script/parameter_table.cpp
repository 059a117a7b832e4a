#include "script/parameter_table.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/console_helpers.h"
#include "program.h"
#include "script/program_values.h"

namespace script {

namespace {

// The built-in names of slots 6 to 44, in slot order.
constexpr char kBuiltInNames[] =
    "ORLOTOCCCWCHXDDLDFPWYD??QPQ0Q1Q2Q3DCAAFPFSFWFHBLOOYSMSMFGAHDQ4Q5Q6AWBWAHBHEEEP";
constexpr uint16_t kFirstBuiltInSlot = 6;
constexpr uint16_t kBuiltInCount = (sizeof kBuiltInNames - 1) / 2;
static_assert(kFirstBuiltInSlot + kBuiltInCount - 1 == 44);

constexpr bool HoldsBuiltIn(uint16_t slot, char first, char second) {
  return kBuiltInNames[2 * (slot - kFirstBuiltInSlot)] == first &&
         kBuiltInNames[2 * (slot - kFirstBuiltInSlot) + 1] == second;
}
static_assert(HoldsBuiltIn(kSlotCC, 'C', 'C') && HoldsBuiltIn(kSlotCW, 'C', 'W') &&
              HoldsBuiltIn(kSlotCH, 'C', 'H') && HoldsBuiltIn(kSlotDL, 'D', 'L') &&
              HoldsBuiltIn(kSlotDC, 'D', 'C') && HoldsBuiltIn(kSlotFS, 'F', 'S') &&
              HoldsBuiltIn(kSlotEE, 'E', 'E'));

constexpr ParameterName kDesignMacroName = ToParameterName('D', 'M');
constexpr uint8_t kDesignMacroDescription[] = "\x13" "Design screen macro";
constexpr uint16_t kDesignMacroCapacity = 255;
constexpr uint8_t kEmptyText[1] = {0};

uint8_t ReferenceKind(ParameterName name) { return static_cast<uint8_t>(name >> 8); }
uint16_t ReferenceSlot(ParameterName name) { return name & 0xFF; }

// A resolved reference is only trusted when its slot exists: the bytes come from the
// script, which may hold anything.
bool IsValidReference(ParameterName name) {
  uint16_t slot = ReferenceSlot(name);
  switch (ReferenceKind(name)) {
    case kNumericReference: return slot >= 1 && slot <= kNumericSlots;
    case kTextReference: return slot >= 1 && slot <= kTextSlots;
    default: return false;
  }
}

bool IsReference(ParameterName name) {
  uint8_t kind = ReferenceKind(name);
  return kind == kNumericReference || kind == kTextReference;
}

// A slot taken by a new name starts afresh. A text slot keeps a block it may already hold
// (written through a reference while the slot had no name): the text reuses or replaces
// it, so the block is not lost.
void Claim(NumericSlot& slot, ParameterName name) {
  slot = {};
  slot.name = name;
}
void Claim(TextSlot& slot, ParameterName name) {
  slot.name = name;
  slot.description = nullptr;
}

// The slot an assignment writes: the slot of a resolved reference of the assignment's
// own kind, else the slot holding the name, else the first empty slot, which takes the
// name. 0 when there is none (the kind is full, or the name is not usable).
template <typename Slots>
uint16_t SlotToWrite(Program& p, Slots& slots, uint8_t referenceKind, ParameterName name) {
  if (IsReference(name)) {
    bool usable = ReferenceKind(name) == referenceKind && IsValidReference(name);
    return usable ? ReferenceSlot(name) : 0;
  }
  if (name == 0) return 0;
  for (uint16_t slot = 1; slot < slots.size(); ++slot) {
    if (slots[slot].name == name) return slot;
    if (slots[slot].name == 0) {
      Claim(slots[slot], name);
      NoteSlotNamed(p, name);
      return slot;
    }
  }
  return 0;
}

void ReleaseTextBlock(Program& p, TextSlot& slot) {
  if (slot.capacity != 0) platform::FreeBlock(p.platform.memory, slot.storage, slot.capacity);
  slot.storage = nullptr;
  slot.capacity = 0;
}

}  // namespace

void ResetParameterTable(Program& p) {
  ParameterTable& t = p.table;
  TextSlot& macro = t.text[1];
  macro.name = kDesignMacroName;
  macro.storage = p.design.DesignMacro.data();
  macro.capacity = kDesignMacroCapacity;
  macro.description = kDesignMacroDescription;
  for (uint16_t slot = 2; slot <= kTextSlots; ++slot) {
    ReleaseTextBlock(p, t.text[slot]);
    t.text[slot] = TextSlot{};
  }
  t.numeric.fill(NumericSlot{});
  for (uint16_t slot = 1; slot <= kCharacterVariableSlots; ++slot) {
    t.numeric[slot].name = kUnnamedCharacterVariable;
  }
  for (uint16_t i = 0; i < kBuiltInCount; ++i) {
    t.numeric[kFirstBuiltInSlot + i].name = ToParameterName(
        static_cast<uint8_t>(kBuiltInNames[2 * i]), static_cast<uint8_t>(kBuiltInNames[2 * i + 1]));
  }
}

ParameterKind FindParameter(ParameterTable& t, ParameterName name) {
  t.CurrentSlot = 0;
  if (IsReference(name)) {
    if (!IsValidReference(name)) return ParameterKind::NotFound;
    t.CurrentSlot = ReferenceSlot(name);
    return ReferenceKind(name) == kNumericReference ? ParameterKind::Numeric
                                                    : ParameterKind::Text;
  }
  if (name == 0) return ParameterKind::NotFound;  // the mark of an empty slot
  for (uint16_t slot = 1; slot <= kNumericSlots; ++slot) {
    if (t.numeric[slot].name == name) {
      t.CurrentSlot = slot;
      return ParameterKind::Numeric;
    }
  }
  for (uint16_t slot = 1; slot <= kTextSlots; ++slot) {
    if (t.text[slot].name == name) {
      t.CurrentSlot = slot;
      return ParameterKind::Text;
    }
  }
  return ParameterKind::NotFound;
}

void SetNamedParameter(Program& p, ParameterName name, int32_t value) {
  ParameterTable& t = p.table;
  t.CurrentSlot = 0;
  if (SetProgramValue(p, name, value)) return;
  uint16_t slot = SlotToWrite(p, t.numeric, kNumericReference, name);
  if (slot == 0) return;
  StoreNumeric(p, slot, value);
}

void SearchNumericParameterAt(Program& p, uint16_t namePosition, ParameterName name, int32_t value) {
  ParameterTable& t = p.table;
  std::vector<uint8_t>& remembered = p.script.TargetSlots;
  SetNumericParameter(p, name, value);
  if (t.CurrentSlot == 0 || IsReference(name)) return;
  if (namePosition >= remembered.size())
    remembered.resize(std::max<size_t>(p.script.ScriptSize, size_t{namePosition} + 1));
  remembered[namePosition] = static_cast<uint8_t>(t.CurrentSlot);
}

void SetTextVariable(Program& p, ParameterName name, const uint8_t* text) {
  ParameterTable& t = p.table;
  t.CurrentSlot = 0;
  uint16_t slot = SlotToWrite(p, t.text, kTextReference, name);
  if (slot == 0) return;
  TextSlot& target = t.text[slot];
  uint16_t needed = static_cast<uint16_t>(text[0] + 1);
  // The design macro keeps its fixed buffer, which holds any text.
  bool fixedBuffer = target.storage == p.design.DesignMacro.data();
  if (needed > target.capacity && !fixedBuffer) {
    ReleaseTextBlock(p, target);
    target.storage = platform::AllocateBlock(p.platform.memory, needed);
    if (target.storage == nullptr) {
      console::ReportMemoryShortage(p, "h01:");
      t.CurrentSlot = slot;
      return;
    }
    target.capacity = needed;
  }
  std::memmove(target.storage, text, needed);
  t.CurrentSlot = slot;
}

const uint8_t* TextVariable(const ParameterTable& t, uint16_t slot) {
  if (slot < 1 || slot > kTextSlots || t.text[slot].storage == nullptr) return kEmptyText;
  return t.text[slot].storage;
}

}  // namespace script
