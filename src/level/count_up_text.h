// Makes the figure in a text count up to the value written into it: when anyone sets the text to
// a new one holding a number ("You Get +30 Coins.", "280"), it shows that number climbing from
// the figure shown before (0 the first time) over kSeconds of real time, and then the text exactly
// as it was written. Texts without a number show at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::level {

class CountUpText : public platform::ComponentOf<CountUpText> {
 public:
  static constexpr std::string_view kTypeName = "CountUpText";
  static constexpr double kSeconds = 0.9;

  // Counts in `text` from now on, from the figure it shows now; it may stand on a hidden panel.
  void follow(platform::UiText& text);
  bool counting() const { return counting_; }

  void onFrame() override;
  // Hidden in the middle of a count, it leaves the text as written.
  void onDisabled() override;

 private:
  void begin(const std::string& written);
  void show(int64_t value);

  platform::CompRef<platform::UiText> text_;
  std::string shown_;    // what this component last saw or wrote
  std::string written_;  // the text as written, shown when the count ends
  size_t numberAt_ = 0, numberLength_ = 0;
  int64_t from_ = 0, to_ = 0, current_ = 0;
  double elapsed_ = 0.0;
  bool counting_ = false;
};

}  // namespace mz::level
