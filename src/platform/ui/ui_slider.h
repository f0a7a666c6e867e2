// A horizontal slider: a value between min and max, set by pressing or dragging along it or from
// code. It reports a change only when the value really changes.
#pragma once

#include "platform/ui/action_binding.h"
#include "platform/ui/ui_selectable.h"

namespace mz::platform {

class UiRect;

class UiSlider : public ComponentOf<UiSlider, UiSelectable> {
 public:
  static constexpr std::string_view kTypeName = "UiSlider";

  // Called with the new value on every real change.
  ActionBinding onValueChanged;
  Listeners<float> valueChanged;

  // Elements that follow the value: the fill stretches from the left to it, the handle sits on it.
  CompRef<UiRect> fillRect;
  CompRef<UiRect> handleRect;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Re-clamps the value, reporting if that changes it. A reversed range is put in order.
  void setRange(float min, float max, bool wholeNumbers = false);

  float value() const { return value_; }
  // Clamped to the range and rounded for whole numbers; reports only a real change. A value that
  // is not a number is ignored.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // 0 at min, 1 at max.
  float normalizedValue() const;

  void onPointerDown(const PointerEvent& event) override;
  void onPointerDrag(const PointerEvent& event) override;
  void onCreate() override;

 private:
  bool store(float value);
  float valueAt(float x) const;
  void updateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace mz::platform
