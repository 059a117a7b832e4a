#pragma once
// Entries kept by script position, for what a run decodes from the script: for each
// position of the script 1 + the index of its entry, or 0.
#include <cstdint>
#include <vector>

namespace script {

template <typename Entry>
struct NotesByPosition {
  std::vector<uint16_t> index;
  std::vector<Entry> entries;

  // The entry kept at the position, or nullptr.
  const Entry* At(uint16_t position) const {
    if (position >= index.size() || index[position] == 0) return nullptr;
    return &entries[index[position] - 1u];
  }
  // Keeps the entry at the position of a script of `size` bytes, in place of an earlier
  // one. Nothing is kept once the index has no room for another entry.
  void Keep(uint16_t position, uint16_t size, const Entry& entry) {
    if (index.size() < size) index.resize(size, 0);
    // Room for about a note every 16 bytes from the first one on: entries that grow by
    // copying touch fresh memory at every step, which costs a start-up its page faults.
    if (entries.empty()) entries.reserve(size / 16u + 16u);
    if (position >= index.size()) return;
    uint16_t& slot = index[position];
    if (slot != 0) {
      entries[slot - 1u] = entry;
    } else if (entries.size() < UINT16_MAX) {
      entries.push_back(entry);
      slot = static_cast<uint16_t>(entries.size());
    }
  }
  void Clear() {
    index.clear();
    entries.clear();
  }
};

}  // namespace script
