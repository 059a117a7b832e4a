#pragma once
// The loaded script: the compacted text in one writable memory block (or the fresh copy
// of the default script), the cursor of the statement being interpreted, and what the
// preparation of the script indexed: its name, its sections and its labels.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "script/decoded_expressions.h"
#include "script/decoded_statements.h"

namespace script {

inline constexpr uint16_t kDefaultScriptSize = 180;
inline constexpr uint16_t kSectionEntries = 10;
inline constexpr uint16_t kLabels = 100;

// A load or save item of the section table.
struct SectionEntry {
  uint16_t start = 0;  // where the runner looks for the section's first statement
  bool hasCaption = false;
  std::string caption;  // the menu line's text
  // The section ends at "E" L1, followed by L2 unless L2 is ";".
  uint8_t L1 = 'I', L2 = '0';
  bool enabled = false;  // the script defines the entry
  uint8_t mode = 'R';    // output entries: "A" appends to the font file
};

struct ScriptState {
  // The script; its last byte is the final "." that ends every scan.
  uint8_t* ScriptBuffer = nullptr;
  uint16_t ScriptSize = 0;    // bytes of script in the buffer
  uint16_t ScriptCursor = 0;  // index of the character being interpreted
  // On when the buffer is a memory block obtained for a configuration file; off while
  // the default script (in DefaultScript) is in force.
  bool ConfigurationLoaded = false;
  // On when the loaded script was read from quillet.qlc in the current directory (the
  // copy a load wrote, or the one start-up restored).
  bool ReadFromCompactedCopy = false;
  std::array<uint8_t, kDefaultScriptSize> DefaultScript{};

  std::string ConfigurationName;  // shown on the title screen; empty: none
  std::array<SectionEntry, kSectionEntries> InputSections{};
  std::array<SectionEntry, kSectionEntries> OutputSections{};
  // Positions of labels 0 to 99; label 0 is also the print section's start.
  std::array<uint16_t, kLabels> LabelTable{};
  bool TraceMode = false;  // show each statement of a running section and wait
  bool LossNoticed = false;  // an FC statement of the last run said part was left out
  // The numeric slot that the name at each position of the script was last assigned to
  // (0: none yet), so that a statement run once per character searches the table once.
  // Only a hint: it is used while that slot still holds the name (parameter_table.cpp).
  std::vector<uint8_t> TargetSlots;
  // Counts the changes of the buffer's bytes (a new script, a name replaced by its
  // reference, a text given its length): decoded forms made at another count are stale.
  // 64 bits, so that no run of a script can count it round.
  uint64_t BufferVersion = 0;
  DecodedExpressions expressions;
  DecodedStatements statements;
};

}  // namespace script
