// Local date and time for energy refills and reminders. Headless and scripted runs use a virtual
// clock that advances with the frames' real time and that scripts set or jump forward.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace mz::platform {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
 public:
  WallTime now() const;

  // Switches to the virtual clock, starting at the current system time.
  void makeVirtual();
  bool isVirtual() const { return virtual_; }
  void set(WallTime time);
  void advance(double seconds);  // only moves a virtual clock

 private:
  bool virtual_ = false;
  WallTime virtualNow_{};
};

// Fixed, culture-neutral text form: ISO 8601 local time to the second, "2026-12-23T06:44:54".
std::string formatLocalTime(WallTime time);
// Parses the form above (local time); nothing on anything else.
std::optional<WallTime> parseLocalTime(std::string_view text);
double secondsBetween(WallTime from, WallTime to);
WallTime addSeconds(WallTime time, double seconds);

}  // namespace mz::platform
