#pragma once
// Rebuilding the current character under a new geometry: every change of size, format,
// wires, passes or orientation goes through PrepareReshape and ReshapeCurrentCharacter.
#include <cstdint>

struct Program;

namespace font {

enum class ReshapeOp : uint8_t {
  ReshapeNone = 0,
  ShrinkWidth = 1,
  ShrinkHeight = 2,
  ChangeWires = 3,
  ChangePasses = 4,
  Rotate = 5,
  ApplyPreset = 6,
  StretchWidth = 7,
  StretchHeight = 8,
  ChangeWidth = 9,
  ChangeHeight = 10,
  ChangeFormat = 11,
  TrimWidth = 12,
  TrimHeight = 13,
  FitFontCell = 14,
  ChangeOrientation = 15,
  ScaleToA = 16,
  ScaleToB = 17,
  ResizeToA = 18,
  ResizeToB = 19,
};

// Computes the TargetGeometry of the operation from the current character and checks
// that the new record is allowed and fits in memory, writing "Values too large." and
// "Not enough memory." when it does not. Callers preset the one target value they change
// (DF, CW, CH, PW, YD or OR), or every field for ApplyPreset.
bool PrepareReshape(Program& p, ReshapeOp op, uint8_t argument);
// Builds the new record from the old one and installs it in the old one's place. Called
// right after PrepareReshape returned true for the same operation and argument.
void ReshapeCurrentCharacter(Program& p, ReshapeOp op, uint8_t argument);

}  // namespace font
