#pragma once
// The operation-specific halves of a rebuild: the target size and offsets, and the new
// bitmap drawn from the old one.
#include <cstdint>

#include "font/reshape.h"

struct Program;

namespace font {

// The argument as the operation uses it: at least 2 for the shrinks, at least 1 for the
// stretches, so that no division is by 0.
uint32_t EffectiveArgument(ReshapeOp op, uint8_t argument);

// Sets the target offsets (and, for ChangeOrientation, the current OR) that the operation
// changes, and gives its new width and height uncut, for the caller to check.
void ComputeOperationTarget(Program& p, ReshapeOp op, uint8_t argument, uint32_t& width,
                            uint32_t& height);

// Whether the current character's working size fits its record, so that its dots can
// be read; when it does not (a script changed it without a rebuild), it reads as blank.
bool CurrentDotsReadable(const Program& p);

// Fills the all-clear TargetBitmap from the current character as the operation says.
void FillTargetBitmap(Program& p, ReshapeOp op, uint8_t argument);

}  // namespace font
