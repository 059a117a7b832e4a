#pragma once
// The screen shared by loading (F4) and saving (F6): the configuration, the file names,
// the current code and the ten items of the verb, and the entries both screens accept.
#include <cstdint>

struct Program;

namespace transfer {

enum class TransferVerb : uint8_t { Load, Save };

// Shows the screen and returns the operation code typed (console::ReadMenuCode): 0 after
// a function key (left in PendingKey), 27 for Esc, one character or a two-letter code.
uint16_t TransferScreen(Program& p, TransferVerb verb);
// The CC entry: selects the typed code's character, or creates a blank one for it.
void EnterCurrentCode(Program& p);
// Tells the user that the item needs a configuration, and waits for Return.
void RequireConfigurationNotice(Program& p);
// Clears the status area inside the bottom frame.
void ClearStatusArea(Program& p);
// Acts on the entries both screens accept: CF, FI, FO and CC. False for any other code.
bool HandleSharedEntry(Program& p, uint16_t code);

// Two-letter operation codes of the screens.
inline constexpr uint16_t kCodeCF = 'C' << 8 | 'F';
inline constexpr uint16_t kCodeFI = 'F' << 8 | 'I';
inline constexpr uint16_t kCodeFO = 'F' << 8 | 'O';
inline constexpr uint16_t kCodeCC = 'C' << 8 | 'C';
inline constexpr uint16_t kCodeEsc = 27;

// An item number typed on the screen: one of the keys "0" to "9".
inline constexpr bool IsDigitCode(uint16_t code) { return code >= '0' && code <= '9'; }

}  // namespace transfer
