#include "script/compaction.h"

namespace script {

uint16_t CompactScript(uint8_t* text, uint16_t size) {
  bool inQuotes = false, inComment = false;
  uint16_t kept = 0;
  for (uint16_t i = 0; i + 1 < size; ++i) {
    uint8_t c = text[i];
    // Line ends, the end-of-file mark and braces are never kept, not even in quotes; a
    // brace opens or closes a comment wherever it stands.
    if (c == 10 || c == 13 || c == 26) continue;
    if (c == '{' || c == '}') {
      inComment = c == '{';
      continue;
    }
    if (inComment) continue;
    if (!inQuotes) {
      if (c == ' ') continue;
      if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
    }
    if (c == '"') inQuotes = !inQuotes;
    text[kept++] = c;
  }
  text[kept++] = '.';
  return kept;
}

}  // namespace script
