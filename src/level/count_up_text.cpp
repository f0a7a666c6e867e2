/*
 * Watches a text for changes made by others and animates the number in it. onFrame() compares the
 * text with shown_, lets begin() set up a count when they differ, and advances it through show().
 * Each write by this component also updates shown_, so it does not take its own output for a new
 * text.
 */
#include "level/count_up_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/ui/ui_text.h"

namespace mz::level {
namespace {

struct Figure {
  size_t at = 0, length = 0;
  int64_t value = 0;
};

// The first run of decimal digits in `text`; length 0 when there is none or it does not fit.
Figure firstFigure(std::string_view text) {
  const size_t at = text.find_first_of("0123456789");
  if (at == std::string_view::npos) return {};
  Figure figure{at, 0, 0};
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), figure.value);
  // A number too large for int64_t counts as no figure, so its text appears as written, without a
  // count.
  if (error != std::errc()) return {};
  figure.length = static_cast<size_t>(end - (text.data() + at));
  return figure;
}

}  // namespace

void CountUpText::follow(platform::UiText& text) {
  text_ = &text;
  shown_ = text.text();
}

void CountUpText::onFrame() {
  platform::UiText* t = text_.get();
  if (!t) return;
  if (t->text() != shown_) begin(t->text());
  if (!counting_) return;
  elapsed_ += engine().time().unscaledDeltaTime();
  const double progress = std::min(elapsed_ / kSeconds, 1.0);
  if (progress >= 1.0) {
    counting_ = false;
    t->setText(written_);
    shown_ = written_;
    return;
  }
  // Halfway through the time, 1 - 0.5³ = 0.875 of the way is done: from 0 to 280 it shows 245.
  const double eased = 1.0 - std::pow(1.0 - progress, 3.0);  // fast at first, settling on the figure
  show(from_ + static_cast<int64_t>(std::floor(static_cast<double>(to_ - from_) * eased)));
}

void CountUpText::onDisabled() {
  if (!counting_) return;
  counting_ = false;
  shown_ = written_;
  if (platform::UiText* t = text_.get()) t->setText(written_);
}

void CountUpText::begin(const std::string& written) {
  // A new text during a count goes on from the figure on screen, not from the old target.
  const int64_t before = counting_ ? current_ : firstFigure(shown_).value;
  const Figure figure = firstFigure(written);
  shown_ = written;
  counting_ = figure.length > 0 && figure.value != before;
  if (!counting_) return;
  written_ = written;
  numberAt_ = figure.at;
  numberLength_ = figure.length;
  from_ = before;
  to_ = figure.value;
  elapsed_ = 0.0;
  show(from_);
}

void CountUpText::show(int64_t value) {
  current_ = value;
  char digits[24];
  const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
  if (error != std::errc()) return;
  // Rebuilt from written_ around the number: in "You Get +30 Coins." it starts at 9 with length 2,
  // so 12 gives "You Get +12 Coins.".
  shown_.assign(written_, 0, numberAt_);
  shown_.append(digits, end);
  shown_.append(written_, numberAt_ + numberLength_);
  if (platform::UiText* t = text_.get()) t->setText(shown_);
}

}  // namespace mz::level
