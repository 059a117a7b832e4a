#pragma once
// The store of characters by code 0 to 255 and the current character.
#include <cstdint>

struct Program;

namespace font {

// Makes the code's character current and returns true; false, with nothing changed,
// when the code has no character.
bool SelectCharacter(Program& p, uint8_t code);
// Loads the working values from the record of CurrentCode.
void FetchCurrentCharacter(Program& p);
// The same without copying them into the parameter table.
void LoadCurrentRecord(Program& p);
// Writes the working values back into the current record and files it under CurrentCode.
void StoreCurrentCharacter(Program& p);
// Gives CurrentCode a new all-clear record with the TargetGeometry and makes it current.
// Callers first call PrepareReshape with ReshapeNone. Nothing changes when memory is short.
void CreateBlankCharacter(Program& p);
// Makes code 0 current and gives it the program's blank placeholder with the
// TargetGeometry (callers call PrepareReshape with ReshapeNone first).
void CreatePlaceholderCharacter(Program& p);
// True when code 0 of page 0 holds the program's blank placeholder.
bool HoldsPlaceholder(const Program& p);
// Called after the current character's dots were written in place: a placeholder so
// changed is a character of the font.
void NoteDotsChanged(Program& p);
// Files the current character under another code, releasing what that code held, and
// says so on the console.
void MoveCurrentCharacterTo(Program& p, uint8_t code);
// Releases the code's character and its Unicode mapping. A current character so
// released has no record.
void DeleteCharacter(Program& p, uint8_t code);
// Derives DL and the layout figures of the current character from DF, CW, CH, PW, YD.
void ComputeDotLayout(Program& p);

// Files the block of dotBytes dot bytes under CurrentCode and makes it the current
// record. A different record that the slot held is released, and no other slot keeps
// the block, so every record has exactly one slot.
void FileCurrentRecord(Program& p, uint8_t* block, uint16_t dotBytes);
// The same for a block just obtained, which no slot can hold: no other slot is searched.
void FileNewRecord(Program& p, uint8_t* block, uint16_t dotBytes);
// Releases the current record, emptying the slot that holds it.
void ReleaseCurrentRecord(Program& p);
// Copies the target's size, format, layout and offsets into the current character
// (OR, XD, DC and the character variables keep their values).
void TakeTargetGeometry(Program& p);

}  // namespace font
