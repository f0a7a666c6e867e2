/*
 * Maps pointer positions to values and values to the anchors of the fill and handle. Every value
 * change goes through store(), which returns whether anything changed; setValue() uses that to
 * decide on notifying.
 */
#include "platform/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace mz::platform {

void UiSlider::setRange(float min, float max, bool wholeNumbers) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  wholeNumbers_ = wholeNumbers;
  setValue(value_);
  // Needed even if the value stayed: 5 sits at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
  updateVisuals();
}

bool UiSlider::store(float value) {
  if (std::isnan(value)) return false;
  float v = std::clamp(value, min_, max_);
  if (wholeNumbers_) v = std::round(v);
  if (v == value_) return false;
  value_ = v;
  updateVisuals();
  return true;
}

void UiSlider::setValue(float value) {
  if (!store(value)) return;
  onValueChanged.invoke(value_);
  valueChanged.emit(value_);
}

void UiSlider::setValueWithoutNotify(float value) { store(value); }

// An empty range gives 0 instead of dividing by zero.
float UiSlider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

float UiSlider::valueAt(float x) const {
  const UiRect* rect = object().getComponent<UiRect>();
  if (!rect || rect->screenRect().w <= 0.0f) return value_;
  // For a slider 200 wide starting at 100, x = 150 gives 0.25, or 2.5 in the range 0 to 10. Beyond
  // the ends it stays at min or max.
  const float t = std::clamp((x - rect->screenRect().x) / rect->screenRect().w, 0.0f, 1.0f);
  return min_ + t * (max_ - min_);
}

void UiSlider::onPointerDown(const PointerEvent& event) {
  // The base call comes first because it sets held(), which later drags require.
  UiSelectable::onPointerDown(event);
  if (interactable()) setValue(valueAt(event.position.x));
}

void UiSlider::onPointerDrag(const PointerEvent& event) {
  if (interactable() && held()) setValue(valueAt(event.position.x));
}

void UiSlider::onCreate() {
  UiSelectable::onCreate();
  updateVisuals();
}

void UiSlider::updateVisuals() {
  const float t = normalizedValue();
  if (UiRect* fill = fillRect.get()) fill->anchorMax.x = t;
  if (UiRect* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

}  // namespace mz::platform
