#pragma once
// Memory blocks: the program's only allocator for variable-size data. Sizes are granted
// in 16-byte units, at most 65,520 bytes a block, against a budget that makes the
// "not enough memory" paths of the program real.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace platform {

inline constexpr uint32_t kBlockUnit = 16;
inline constexpr uint32_t kMaxBlockBytes = 65520;
inline constexpr uint32_t kDefaultMemoryBudget = 16u * 1024u * 1024u;

struct Memory {
  uint32_t budget = kDefaultMemoryBudget;  // bytes the program may hold at once
  uint32_t inUse = 0;                      // bytes granted (whole units)
  uint32_t peak = 0;                       // the most inUse has been
  std::unordered_map<const uint8_t*, uint32_t> granted;  // block -> granted bytes

  Memory() = default;
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;
  ~Memory();
};

// Returns a block of at least `size` bytes (contents undefined), or nullptr when the
// budget cannot supply ceiling(size / 16) units or the size exceeds 65,520 bytes.
uint8_t* AllocateBlock(Memory& m, uint32_t size);
// AllocateBlock with every byte of the block 0.
uint8_t* AllocateClearedBlock(Memory& m, uint32_t size);
// Releases the block and sets the caller's reference to none. The size is not used.
void FreeBlock(Memory& m, uint8_t*& block, uint32_t size);
// The largest block AllocateBlock could grant now, in bytes (whole units).
uint32_t LargestFreeBlock(const Memory& m);

}  // namespace platform
