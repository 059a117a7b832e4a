#pragma once
// The mouse on the design screen: presence, the buttons' latches, the speed and the
// motion not yet turned into pen steps.
#include <cstdint>

namespace design {

struct MouseState {
  bool MousePresent = false;  // a driver answered at start-up; never changes afterwards
  // The button's current press has already produced its key.
  bool LeftLatch = false, RightLatch = false;
  bool MouseFastMode = false;  // both buttons are held
  int16_t StepThreshold = 36;  // mickeys per dot in force: MS, or MF in fast mode
  // Motion in each direction not yet turned into steps; the left and up sums are
  // negative. Each direction has its own sum, kept between visits of the design screen.
  int16_t MotionRight = 0, MotionLeft = 0, MotionUp = 0, MotionDown = 0;
};

}  // namespace design
