#include "design/flood_fill.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "design/dot_grid.h"
#include "font/dots.h"
#include "platform/memory.h"
#include "program.h"

namespace design {

namespace {

// A position is two 16-bit coordinates, x then y.
constexpr uint32_t kPositionBytes = 4;
constexpr uint32_t kPositionsPerBlock = platform::kMaxBlockBytes / kPositionBytes;

// The positions waiting to have their neighbours offered, first in first out, kept in
// memory blocks. Every dot the fill sets enters the list once and no entry is reused,
// so the list has room for the pen's dot and every clear dot before the fill begins.
struct WorkList {
  std::vector<uint8_t*> blocks;
  uint32_t capacity = 0;
  uint32_t read = 0, write = 0;
};

uint32_t BlockBytes(uint32_t capacity, size_t block) {
  const uint32_t before = static_cast<uint32_t>(block) * kPositionsPerBlock;
  return std::min(capacity - before, kPositionsPerBlock) * kPositionBytes;
}

void ReleaseWorkList(Program& p, WorkList& list) {
  for (size_t i = 0; i < list.blocks.size(); ++i)
    platform::FreeBlock(p.platform.memory, list.blocks[i], BlockBytes(list.capacity, i));
  list.blocks.clear();
}

// Takes every block the list needs, or none.
bool TakeWorkList(Program& p, WorkList& list, uint32_t capacity) {
  list.capacity = capacity;
  const uint32_t count = (capacity + kPositionsPerBlock - 1) / kPositionsPerBlock;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* block = platform::AllocateBlock(p.platform.memory, BlockBytes(capacity, i));
    if (block == nullptr) {
      ReleaseWorkList(p, list);
      return false;
    }
    list.blocks.push_back(block);
  }
  return true;
}

uint8_t* EntryAt(const WorkList& list, uint32_t index) {
  return list.blocks[index / kPositionsPerBlock] + index % kPositionsPerBlock * kPositionBytes;
}

void Push(WorkList& list, uint16_t x, uint16_t y) {
  if (list.write >= list.capacity) return;  // cannot happen: the capacity bounds the pushes
  const uint16_t position[2] = {x, y};
  std::memcpy(EntryAt(list, list.write++), position, kPositionBytes);
}

bool Pop(WorkList& list, uint16_t& x, uint16_t& y) {
  if (list.read == list.write) return false;
  uint16_t position[2];
  std::memcpy(position, EntryAt(list, list.read++), kPositionBytes);
  x = position[0];
  y = position[1];
  return true;
}

// The most dots a fill can set: the clear dots of the character. A script can give a
// size larger than the record holds; then the record's bits are the bound, uncounted.
uint32_t SettableDots(const Program& p) {
  const font::CurrentCharacter& c = p.font.current;
  const uint32_t bits = uint32_t{c.DotCapacity} * 8;
  if (uint64_t{c.CW} * c.CH > bits) return bits;
  uint32_t clear = 0;
  for (uint32_t y = 0; y < c.CH; ++y)
    for (uint32_t x = 0; x < c.CW; ++x)
      if (!font::GetDot(p, static_cast<uint16_t>(x), static_cast<uint16_t>(y))) ++clear;
  return clear;
}

// A clear dot is set and, once it reads set, queued; a dot the record cannot hold stays
// clear and is not queued, so the fill always ends.
void Offer(Program& p, WorkList& list, uint16_t x, uint16_t y) {
  if (font::GetDot(p, x, y)) return;
  SetDot(p, x, y, true);
  if (font::GetDot(p, x, y)) Push(list, x, y);
}

}  // namespace

void FloodFill(Program& p, uint16_t x, uint16_t y) {
  WorkList list;
  if (!TakeWorkList(p, list, SettableDots(p) + 1)) return;
  const font::CurrentCharacter& c = p.font.current;
  SetDot(p, x, y, true);
  Push(list, x, y);
  while (Pop(list, x, y)) {
    if (x + 1 < c.CW) Offer(p, list, static_cast<uint16_t>(x + 1), y);
    if (x >= 1) Offer(p, list, static_cast<uint16_t>(x - 1), y);
    if (y + 1 < c.CH) Offer(p, list, x, static_cast<uint16_t>(y + 1));
    if (y >= 1) Offer(p, list, x, static_cast<uint16_t>(y - 1));
  }
  ReleaseWorkList(p, list);
}

}  // namespace design
