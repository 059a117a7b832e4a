/*
 * Each filled slot of the page in force owns one heap block, a header followed by dot bytes, and
 * the current character borrows that block through its record and DotData pointers. Loading reads
 * the header into the working values and then derives the layout; storing writes them back and
 * refiles the block under CurrentCode. Releasing a slot also drops the borrowed pointers, and
 * filing code 0 of page 0 ends its placeholder status.
 */
#include "font/character_store.h"


#include "console/console_helpers.h"
#include "font/character_header.h"
#include "font/dot_layout.h"
#include "font/glyph_pages.h"
#include "program.h"
#include "script/parameter_table.h"

namespace font {

namespace {

// Code 0 of the page in force is the placeholder's place only on page 0.
bool IsPlaceholderPlace(const Program& p, uint8_t code) {
  return code == 0 && p.font.store.CurrentPage == 0;
}

// Empties the slot, releasing its record; a current reference to it becomes none.
void ReleaseSlot(Program& p, uint8_t code) {
  StoreSlot& slot = p.font.store.slots[code];
  CurrentCharacter& c = p.font.current;
  // The null test keeps an empty slot from matching a current character that has no record. The
  // pointers go before the block is freed, so none is left dangling.
  if (slot.record != nullptr && slot.record == c.record) {
    c.record = nullptr;
    c.DotData = nullptr;
    c.DotCapacity = 0;
  }
  platform::FreeBlock(p.platform.memory, slot.record, slot.size);
  slot.size = 0;
  if (IsPlaceholderPlace(p, code)) p.font.store.ZeroIsPlaceholder = false;
}

// Empties every slot that holds the block, without releasing it.
void UnfileRecord(Program& p, const uint8_t* block) {
  // Clears the Unicode mapping along with the record, unlike ReleaseSlot, which leaves the mapping
  // for whatever is filed there next.
  for (StoreSlot& slot : p.font.store.slots)
    if (slot.record == block) slot = StoreSlot{};
}

}  // namespace

void TakeTargetGeometry(Program& p) {
  const TargetGeometry& t = p.font.target;
  CurrentCharacter& c = p.font.current;
  c.CW = t.CW;
  c.LastColumn = t.LastColumn;
  c.CH = t.CH;
  c.LastRow = t.LastRow;
  c.DF = t.DF;
  c.DL = t.DL;
  c.ScanBytes = t.ScanBytes;
  c.PW = t.PW;
  c.YD = t.YD;
  c.WirePassRows = t.WirePassRows;
  c.BytesPerWireColumn = t.BytesPerWireColumn;
  c.BytesPerPass = t.BytesPerPass;
  c.BytesPerStripe = t.BytesPerStripe;
  c.LO = t.LO;
  c.EP = t.EP;
  c.TO = t.TO;
}

void FileCurrentRecord(Program& p, uint8_t* block, uint16_t dotBytes) {
  // Unfiling must come first: it detaches the block from its old slot without freeing it.
  if (p.font.store.slots[p.font.current.CurrentCode].record != block) UnfileRecord(p, block);
  FileNewRecord(p, block, dotBytes);
}

void FileNewRecord(Program& p, uint8_t* block, uint16_t dotBytes) {
  CurrentCharacter& c = p.font.current;
  StoreSlot& slot = p.font.store.slots[c.CurrentCode];
  // Refiling the same block must not free it.
  if (slot.record != block) ReleaseSlot(p, c.CurrentCode);
  slot.record = block;
  slot.size = static_cast<uint16_t>(HeaderSize + dotBytes);
  // Refiling the same block clears the flag too, so CreatePlaceholderCharacter sets it only after
  // its blank is filed.
  if (IsPlaceholderPlace(p, c.CurrentCode)) p.font.store.ZeroIsPlaceholder = false;
  c.record = block;
  c.DotData = block + HeaderSize;
  c.DotCapacity = dotBytes;
}

void ReleaseCurrentRecord(Program& p) {
  // Kept in a local because ReleaseSlot sets the current record to null.
  const uint8_t* record = p.font.current.record;
  if (record == nullptr) return;
  // A record sits in one slot only, which is normally the current code's.
  const uint8_t code = p.font.current.CurrentCode;
  if (p.font.store.slots[code].record == record) return ReleaseSlot(p, code);
  // Reached when CurrentCode was changed after the record became current.
  for (uint32_t other = 0; other < 256; ++other)
    if (p.font.store.slots[other].record == record) ReleaseSlot(p, static_cast<uint8_t>(other));
}

bool SelectCharacter(Program& p, uint8_t code) {
  if (p.font.store.slots[code].record == nullptr) return false;
  p.font.current.CurrentCode = code;
  FetchCurrentCharacter(p);
  return true;
}

void FetchCurrentCharacter(Program& p) {
  LoadCurrentRecord(p);
  script::CaptureParameters(p);
}

void LoadCurrentRecord(Program& p) {
  CurrentCharacter& c = p.font.current;
  const StoreSlot& slot = p.font.store.slots[c.CurrentCode];
  c.NextMappingItem = 0;
  c.record = slot.record;
  // A size of HeaderSize + 72 gives a capacity of 72; an empty slot's 0 gives 0 instead of
  // wrapping around.
  c.DotCapacity = slot.size > HeaderSize ? static_cast<uint16_t>(slot.size - HeaderSize) : 0;
  c.DL = c.DotCapacity;
  // Without a record the header values of the previous character stay in place.
  if (c.record != nullptr) {
    ReadCharacterHeader(c.record, c);
    c.DotData = c.record + HeaderSize;
  } else {
    c.DotData = nullptr;
  }
  // Comes last because it works from the sizes and format the header has just supplied.
  ComputeDotLayout(p);
}

void StoreCurrentCharacter(Program& p) {
  CurrentCharacter& c = p.font.current;
  if (c.record != nullptr) {
    WriteCharacterHeader(c.record, c);
    // If CurrentCode has changed since loading, this moves the record to the new code and releases
    // what was there.
    FileCurrentRecord(p, c.record, c.DotCapacity);
  }
  script::CaptureParameters(p);
}

void CreateBlankCharacter(Program& p) {
  const uint16_t dotBytes = p.font.target.DL;
  uint8_t* block = platform::AllocateClearedBlock(p.platform.memory, HeaderSize + uint32_t{dotBytes});
  // Allocating before releasing keeps the old character when memory is short.
  if (block == nullptr) return;
  ReleaseSlot(p, p.font.current.CurrentCode);
  FileNewRecord(p, block, dotBytes);
  // Must precede the store, which writes these values into the new header.
  TakeTargetGeometry(p);
  StoreCurrentCharacter(p);
}

void CreatePlaceholderCharacter(Program& p) {
  // Slots refers to the page in force, so the switch has to precede any use of code 0.
  SwitchPage(p, 0);
  p.font.current.CurrentCode = 0;
  CreateBlankCharacter(p);
  p.font.store.ZeroIsPlaceholder = p.font.store.slots[0].record != nullptr;
}

bool HoldsPlaceholder(const Program& p) {
  const CharacterStore& store = p.font.store;
  // Page 0 is in slots while in force, otherwise in pages.
  const StoreSlot& zero = store.CurrentPage == 0 ? store.slots[0] : store.pages[0][0];
  return store.ZeroIsPlaceholder && zero.record != nullptr;
}

void NoteDotsChanged(Program& p) {
  const uint8_t* record = p.font.current.record;
  if (record != nullptr && IsPlaceholderPlace(p, 0) && record == p.font.store.slots[0].record)
    p.font.store.ZeroIsPlaceholder = false;
}

void MoveCurrentCharacterTo(Program& p, uint8_t code) {
  CurrentCharacter& c = p.font.current;
  if (code == c.CurrentCode) return;
  if (IsPlaceholderPlace(p, c.CurrentCode)) p.font.store.ZeroIsPlaceholder = false;
  // Frees the old block before the slot holding its pointer is overwritten.
  ReleaseSlot(p, code);
  auto& slots = p.font.store.slots;
  // The mapping moves with the record; the block stays where it is, so the current pointers remain
  // valid.
  slots[code] = slots[c.CurrentCode];
  slots[c.CurrentCode] = StoreSlot{};
  c.CurrentCode = code;
  console::WriteLine(p, " Old data for code " + console::CodeText(p, code) + " is replaced.");
  console::WaitForReturn(p);
}

void DeleteCharacter(Program& p, uint8_t code) {
  ReleaseSlot(p, code);
  p.font.store.slots[code].unicode.clear();
}

void ComputeDotLayout(Program& p) { ApplyDotLayout(p.font.current); }

}  // namespace font
