#include "platform/memory.h"

namespace platform {

Memory::~Memory() {
  for (auto& [block, bytes] : granted) delete[] block;
}

uint8_t* AllocateBlock(Memory& m, uint32_t size) {
  if (size > kMaxBlockBytes) return nullptr;
  uint32_t bytes = (size + kBlockUnit - 1) / kBlockUnit * kBlockUnit;
  if (bytes == 0) bytes = kBlockUnit;
  if (bytes > LargestFreeBlock(m)) return nullptr;
  auto* block = new uint8_t[bytes];
  m.granted.emplace(block, bytes);
  m.inUse += bytes;
  return block;
}

void FreeBlock(Memory& m, uint8_t*& block, uint32_t /*size*/) {
  if (block == nullptr) return;
  auto it = m.granted.find(block);
  if (it != m.granted.end()) {
    m.inUse -= it->second;
    m.granted.erase(it);
    delete[] block;
  }
  block = nullptr;
}

uint32_t LargestFreeBlock(const Memory& m) {
  if (m.inUse >= m.budget) return 0;
  return (m.budget - m.inUse) / kBlockUnit * kBlockUnit;
}

}  // namespace platform
