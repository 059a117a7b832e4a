#pragma once
// The entries of the character and font parameters on the parameter screens.
#include <cstdint>

#include "screens/editor_cycle.h"

struct Program;

namespace screens {

// Carries out the two-letter code when it names a character or font parameter (CC, DF,
// CW, CH, OR, PW, YD, XD, TO, LO, EP, AW, AH, BW, BH, FW, FH, BL, OO); false otherwise.
bool CharacterEntry(Program& p, EditorCycle& cycle, uint16_t code);

// The design macro: shows it and, when the user wants, reads a new one.
void DesignMacroEntry(Program& p);

}  // namespace screens
