#pragma once
// The design screen's reshape commands: a rebuild of the current character, stored and
// redrawn; "No Memory" on the panel (or "h02:" with the screen closed) when it fails.
#include <cstdint>

#include "font/reshape.h"

struct Program;

namespace design {

void RunReshapeCommand(Program& p, font::ReshapeOp op, uint8_t argument);

}  // namespace design
