#include "platform/memory.h"

#include <cstdlib>

namespace platform {

namespace {

uint8_t* Grant(Memory& m, uint32_t size, bool cleared) {
  if (size > kMaxBlockBytes) return nullptr;
  uint32_t bytes = (size + kBlockUnit - 1) / kBlockUnit * kBlockUnit;
  if (bytes == 0) bytes = kBlockUnit;
  if (bytes > LargestFreeBlock(m)) return nullptr;
  // calloc leaves memory fresh from the system untouched, where a clear would fault in
  // every page of a large character at once.
  auto* block = static_cast<uint8_t*>(cleared ? std::calloc(bytes, 1) : std::malloc(bytes));
  if (block == nullptr) return nullptr;
  m.granted.emplace(block, bytes);
  m.inUse += bytes;
  if (m.inUse > m.peak) m.peak = m.inUse;
  return block;
}

}  // namespace

Memory::~Memory() {
  for (auto& [block, bytes] : granted) std::free(const_cast<uint8_t*>(block));
}

uint8_t* AllocateBlock(Memory& m, uint32_t size) { return Grant(m, size, false); }

uint8_t* AllocateClearedBlock(Memory& m, uint32_t size) { return Grant(m, size, true); }

void FreeBlock(Memory& m, uint8_t*& block, uint32_t /*size*/) {
  if (block == nullptr) return;
  auto it = m.granted.find(block);
  if (it != m.granted.end()) {
    m.inUse -= it->second;
    m.granted.erase(it);
    std::free(block);
  }
  block = nullptr;
}

uint32_t LargestFreeBlock(const Memory& m) {
  if (m.inUse >= m.budget) return 0;
  return (m.budget - m.inUse) / kBlockUnit * kBlockUnit;
}

}  // namespace platform
