// Local date and time for energy refills and reminders. Headless and scripted runs use a virtual
// clock that advances with the frames' real time and that scripts set or jump forward.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace mz::platform {

// Counted in microseconds: every date up to the year 9999 fits, where nanoseconds end in 2262.
using WallTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

class WallClock {
 public:
  WallTime now() const;

  // Switches to the virtual clock, starting at the current system time.
  void makeVirtual();
  bool isVirtual() const { return virtual_; }
  void set(WallTime time);
  // A frame starts: a virtual clock moves on by the frame's real time; the system's is read once,
  // so that every reading within the frame is the one a replay's journal holds.
  void advance(double seconds);

 private:
  bool virtual_ = false;
  WallTime virtualNow_{};
  std::optional<WallTime> frameNow_;  // the system clock at the start of this frame
};

// Fixed, culture-neutral text form: ISO 8601 local time to the second, "2026-12-23T06:44:54".
std::string formatLocalTime(WallTime time);
// Parses the form above (local time), years 1970 to 9999; nothing on anything else.
std::optional<WallTime> parseLocalTime(std::string_view text);
double secondsBetween(WallTime from, WallTime to);
// Stays within 1970 … 9999 whatever the seconds, so a huge jump cannot wrap around.
WallTime addSeconds(WallTime time, double seconds);

}  // namespace mz::platform
