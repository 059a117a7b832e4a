#pragma once
// The time limit of a run (--timeout): once it has passed, a running section stops as
// Esc would stop it, waits for the printer end, and the next wait for input ends the
// program with kTimeLimitStatus.
#include <chrono>
#include <cstdint>

namespace platform {

inline constexpr int kTimeLimitStatus = 4;

struct RunDeadline {
  uint32_t seconds = 0;  // 0: no limit
  std::chrono::steady_clock::time_point at{};
};

// Starts the limit of `seconds` from now; 0 sets none.
void StartDeadline(RunDeadline& d, uint32_t seconds);
inline bool DeadlinePassed(const RunDeadline& d) {
  return d.seconds != 0 && std::chrono::steady_clock::now() >= d.at;
}
// Milliseconds until the limit (0 once it has passed), or -1 without one: the timeout
// of a wait that must end at the limit.
int MillisecondsLeft(const RunDeadline& d);

}  // namespace platform
