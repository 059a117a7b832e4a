#include "font/reshape.h"


#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/dot_layout.h"
#include "font/reshape_steps.h"
#include "program.h"

namespace font {

namespace {

// Rebuilds above this many dot bytes are announced as slow outside the design screen.
constexpr uint16_t kSlowRebuildBytes = 8000;

bool MovesOffsetsOnInstall(ReshapeOp op) {
  switch (op) {
    case ReshapeOp::TrimWidth:
    case ReshapeOp::TrimHeight:
    case ReshapeOp::FitFontCell:
    case ReshapeOp::ScaleToA:
    case ReshapeOp::ScaleToB:
    case ReshapeOp::ResizeToA:
    case ReshapeOp::ResizeToB:
      return true;
    default:
      return false;
  }
}

// A size of 0 has no dots to hold and is raised to 1; one above 16 bits is too large.
uint16_t TargetSize(uint32_t size, bool& tooLarge) {
  if (size > 0xFFFF) tooLarge = true;
  return static_cast<uint16_t>(size == 0 ? 1 : size);
}

}  // namespace

bool PrepareReshape(Program& p, ReshapeOp op, uint8_t argument) {
  CurrentCharacter& c = p.font.current;
  TargetGeometry& t = p.font.target;
  t.TargetBitmap = nullptr;
  t.DL = c.DL;  // kept by a format without a layout
  if (op != ReshapeOp::ApplyPreset) {
    if (op != ReshapeOp::ChangeWires) t.PW = c.PW;
    if (op != ReshapeOp::ChangePasses) t.YD = c.YD;
    if (op != ReshapeOp::ChangeFormat) t.DF = c.DF;
    if (op != ReshapeOp::ChangeWidth) t.CW = c.CW;
    if (op != ReshapeOp::ChangeHeight) t.CH = c.CH;
    t.LO = c.LO;
    t.EP = c.EP;
    t.TO = c.TO;
  }
  uint32_t width = 0, height = 0;
  ComputeOperationTarget(p, op, argument, width, height);
  bool tooLarge = false;
  t.CW = TargetSize(width, tooLarge);
  t.CH = TargetSize(height, tooLarge);
  t.LastColumn = static_cast<uint16_t>(t.CW - 1);
  t.LastRow = static_cast<uint16_t>(t.CH - 1);
  if (!MovesOffsetsOnInstall(op)) {
    c.EP = t.EP;
    c.LO = t.LO;
    c.TO = t.TO;
  }
  const LayoutFigures f = ApplyDotLayout(t);
  // The uncut length decides, so that a length past 16 bits cannot pass as a small one.
  const uint64_t length = f.defined ? f.fullLength : t.DL;
  tooLarge = tooLarge || length > kMaxDotBytes;
  const bool fits = HeaderSize + length < platform::LargestFreeBlock(p.platform.memory);
  if (tooLarge) console::WriteLine(p, "Values too large.");
  if (!fits) console::WriteLine(p, "Not enough memory.");
  return !tooLarge && fits;
}

void ReshapeCurrentCharacter(Program& p, ReshapeOp op, uint8_t argument) {
  if (op == ReshapeOp::ChangeOrientation) return;
  TargetGeometry& t = p.font.target;
  if (t.DL > kSlowRebuildBytes && !p.display.DesignScreenActive)
    console::WriteLine(p, "Doing a lot of number crunching...");
  uint8_t* block = platform::AllocateClearedBlock(p.platform.memory, HeaderSize + uint32_t{t.DL});
  if (block == nullptr) return;
  t.TargetBitmap = block + HeaderSize;
  FillTargetBitmap(p, op, argument);
  ReleaseCurrentRecord(p);
  FileNewRecord(p, block, t.DL);
  TakeTargetGeometry(p);
  StoreCurrentCharacter(p);
}

}  // namespace font
