#include "platform/run_deadline.h"

#include <algorithm>

namespace platform {

void StartDeadline(RunDeadline& d, uint32_t seconds) {
  d.seconds = seconds;
  d.at = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

int MillisecondsLeft(const RunDeadline& d) {
  if (d.seconds == 0) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(d.at - std::chrono::steady_clock::now());
  // Rounded up, so that a wait that ends at the limit finds it passed.
  return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, 24 * 3600 * 1000));
}

}  // namespace platform
