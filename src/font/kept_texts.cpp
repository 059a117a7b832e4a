/*
 * Keeps named texts in memory blocks owned by the font's list, one block to a text. Appending
 * fills the block and moves the text to a larger one when it is full, while setting replaces the
 * block outright. Each path that drops a text releases its block first, as the list itself frees
 * nothing.
 */
#include "font/kept_texts.h"

#include <algorithm>
#include <cstring>

#include "program.h"

namespace font {

namespace {

// A growing text takes blocks of at least this many bytes, then twice as large.
constexpr uint32_t kFirstKeptBlock = 64;

void ReleaseBlock(Program& p, KeptText& text) {
  if (text.block != nullptr) platform::FreeBlock(p.platform.memory, text.block, text.capacity);
  text.block = nullptr;
  text.length = 0;
  text.capacity = 0;
}

// Moves the text into a new block of `capacity` bytes. False, with nothing changed,
// when memory is short.
bool MoveToBlock(Program& p, KeptText& text, uint32_t capacity) {
  uint8_t* block = platform::AllocateBlock(p.platform.memory, capacity);
  if (block == nullptr) return false;
  if (text.length > 0) std::memcpy(block, text.block, text.length);
  // Saved first because ReleaseBlock sets the length to 0.
  const uint16_t length = text.length;
  ReleaseBlock(p, text);
  text.block = block;
  text.length = length;
  text.capacity = static_cast<uint16_t>(capacity);
  return true;
}

}  // namespace

const KeptText* FindKeptText(const FontState& f, uint16_t name) {
  for (const KeptText& text : f.kept)
    if (text.name == name) return &text;
  return nullptr;
}

KeptText& KeptTextNamed(FontState& f, uint16_t name) {
  for (KeptText& text : f.kept)
    if (text.name == name) return text;
  // Adding an entry may move the list, so references to other kept texts do not survive this call.
  KeptText& added = f.kept.emplace_back();
  added.name = name;
  return added;
}

bool AppendToKeptText(Program& p, KeptText& text, uint8_t byte) {
  if (text.length == text.capacity) {
    const uint32_t needed = uint32_t{text.length} + 1;
    if (needed > kLongestKeptText) return false;
    // Capacities run 64, 128 and so on to 32,768, then 65,520 instead of 65,536. If the larger
    // block cannot be had, one with room for just this byte is tried.
    const uint32_t grown = std::min(std::max(2 * uint32_t{text.capacity}, kFirstKeptBlock), kLongestKeptText);
    if (!MoveToBlock(p, text, grown) && !MoveToBlock(p, text, needed)) return false;
  }
  text.block[text.length++] = byte;
  return true;
}

bool SetKeptText(Program& p, uint16_t name, const uint8_t* bytes, uint16_t count) {
  KeptText& text = KeptTextNamed(p.font, name);
  // The old block goes before the new one is requested, so a failure loses the old text, and bytes
  // must not point into it.
  ReleaseBlock(p, text);
  text.spoilt = false;
  if (count == 0) {
    // Ends the life of text, which must not be used after this.
    std::erase_if(p.font.kept, [name](const KeptText& t) { return t.name == name; });
    return true;
  }
  if (!MoveToBlock(p, text, count)) {
    text.spoilt = true;
    return false;
  }
  std::memcpy(text.block, bytes, count);
  text.length = count;
  return true;
}

void SpoilKeptText(Program& p, KeptText& text) {
  ReleaseBlock(p, text);
  text.spoilt = true;
}

void DropKeptTexts(Program& p) {
  for (KeptText& text : p.font.kept) ReleaseBlock(p, text);
  p.font.kept.clear();
}

}  // namespace font
