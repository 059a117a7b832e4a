#pragma once
// The character store, the current character's working values, the target of a rebuild
// and the font-wide values.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace font {

// Every record starts with a header of this many bytes; its dot data follow.
inline constexpr uint16_t HeaderSize = 40;

// The item of a Unicode mapping that marks the start of a sequence (a character with
// combining marks): the code points after it up to the next mark or the end are one
// entry. Just past the last code point, so that every code point can be mapped.
inline constexpr char32_t kSequenceMark = 0x110000;

// One slot of the store: the record (a memory block of HeaderSize + DL bytes) or none,
// and the Unicode characters the code stands for: single code points, then sequences,
// each after a kSequenceMark, as PSF tables list them. The mapping belongs to the code's
// character: it moves with it, and goes when the character is deleted.
struct StoreSlot {
  uint8_t* record = nullptr;
  uint16_t size = 0;  // HeaderSize + DL; 0 when empty
  std::u32string unicode;

  // Member by member, without the moves of the generic swap: a change of page swaps
  // whole pages of slots.
  friend void swap(StoreSlot& a, StoreSlot& b) noexcept {
    std::swap(a.record, b.record);
    std::swap(a.size, b.size);
    a.unicode.swap(b.unicode);
  }
};

using StorePage = std::array<StoreSlot, 256>;

// Glyphs come in pages of 256 codes. Everything works on the page in force, which is
// always in slots; the other pages wait in pages (their entry for the page in force is
// empty). Page 0 is the one a font of up to 256 glyphs has.
inline constexpr uint32_t kMostPages = 256;

struct CharacterStore {
  StorePage slots{};
  std::vector<StorePage> pages;
  uint16_t CurrentPage = 0;
  // Code 0 of page 0 holds the program's own blank placeholder (made at start-up, when a
  // configuration is prepared, or when the store would be empty), which a prepared
  // configuration or a whole-font load may replace. Anything that files, moves, releases
  // or changes the dots of code 0 makes it a character of the font.
  bool ZeroIsPlaceholder = false;
};

// The current character: its parameters as working values; its dots stay in the record.
struct CurrentCharacter {
  uint8_t CurrentCode = 0;
  uint8_t* record = nullptr;   // the stored record, or none
  uint8_t* DotData = nullptr;  // the dot bytes inside that record
  // The dot bytes the record really holds. The working values may be changed by a script
  // without a rebuild, so dot access is bounded by this count, never by DL.
  uint16_t DotCapacity = 0;
  uint16_t CW = 16, CH = 16;
  uint16_t LastColumn = 15, LastRow = 15;
  uint8_t DF = 1, PW = 8, XD = 1, YD = 1, OR = 0;
  int16_t LO = 0, TO = 15, EP = 16;
  uint16_t DC = 0;
  std::array<int32_t, 5> CharacterVariables{};
  uint32_t NextMappingItem = 0;  // the next item of the mapping an output O statement reads
  uint16_t DL = 0;
  uint16_t ScanBytes = 0;
  uint16_t WirePassRows = 0, BytesPerWireColumn = 0, BytesPerPass = 0, BytesPerStripe = 0;

  bool operator==(const CurrentCharacter&) const = default;
};

// The parameter set of a character being rebuilt and the dot bytes of its new record.
struct TargetGeometry {
  uint16_t CW = 0, CH = 0;
  uint16_t LastColumn = 0, LastRow = 0;
  uint8_t DF = 0, PW = 0, YD = 0;
  uint16_t DL = 0;
  uint16_t ScanBytes = 0;  // wide enough for format 1 widths and format 2 heights above 2,040
  uint16_t WirePassRows = 0, BytesPerWireColumn = 0, BytesPerPass = 0, BytesPerStripe = 0;
  int16_t LO = 0, EP = 0, TO = 0;
  uint8_t OR = 0;
  uint8_t* TargetBitmap = nullptr;
};

// Font-wide values that belong to no character.
struct FontCell {
  uint16_t FW = 16, FH = 16, BL = 15;
  uint8_t OO = 0;
  uint16_t AW = 1, AH = 1, BW = 1, BH = 1;
};

// A text kept with the font (QK, TK), named by two characters like a text variable: its
// bytes in one memory block of `capacity` bytes.
struct KeptText {
  uint16_t name = 0;
  uint8_t* block = nullptr;
  uint16_t length = 0, capacity = 0;
  // It ran short of memory or outgrew the limit: it holds nothing and takes no more bytes
  // until TK sets it again, so that no part of a text is ever kept.
  bool spoilt = false;
};

struct FontState {
  CharacterStore store;
  CurrentCharacter current;
  TargetGeometry target;
  FontCell cell;
  std::vector<KeptText> kept;
};

}  // namespace font
