#pragma once
// Script statements: their common form and the statements that assign values: the
// dialogue and assignment statements # $ A T X, the input data statements B D H I Q S U
// W that read the font input stream, and V, which converts or resizes the character.
// With the modifier K, T and Q work on the font's kept texts (font/kept_texts.h).
#include <cstdint>

#include "script/parameter_table_state.h"

struct Program;

namespace script {

// A statement's letter, its modifiers m1 and m2 ("N" when absent) and the name it
// reads or writes.
struct StatementForm {
  uint8_t letter = '.';
  uint8_t m1 = 'N', m2 = 'N';
  ParameterName name = 0;
  uint16_t namePosition = 0;  // where the name stands in the script
};

// With the cursor on the statement letter: reads the letter and the modifiers and moves
// the cursor just past the first ":" that follows. False (cursor on the final ".") when
// the script ends first.
bool ReadStatementHead(Program& p, StatementForm& form);
// Reads the two-character name at the cursor and moves on to the first ",", ";" or "="
// after it, the separator. False (cursor on the final ".") when the script ends first.
bool ReadStatementName(Program& p, StatementForm& form);

// Executes the statement # $ A T X B D H I Q S U or W at the cursor. The cursor ends
// on the character that ended its last operand, or just past a description.
void ExecuteValueStatement(Program& p);
// Executes the V statement at the cursor.
void ExecuteResizeStatement(Program& p);
// Executes the O statement at the cursor: in input sections it adds to the current
// character's Unicode mapping, in output and print sections it reads the next item.
void ExecuteMappingStatement(Program& p, bool input);
// While tracing: ' Value=65(dec) =0041(hex)' on the current line.
void WriteTraceValue(Program& p, int32_t value);

}  // namespace script
