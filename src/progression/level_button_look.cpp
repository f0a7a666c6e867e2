#include "progression/level_button_look.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "progression/level_opener.h"
#include "state/pref_keys.h"

namespace mz::progression {
namespace {

constexpr float kShakeAmplitude = 9.0f;  // reference pixels
constexpr float kShakeSwings = 3.0f;     // full swings left and right in one shake
constexpr float kLockPop = 0.6f;         // how much larger the lock grows at the shake's start

}  // namespace

void LevelButtonLook::onStart() {
  const int shown = starImagesShown(engine().prefs().getInt(state::levelBestStarsKey(level)));
  for (size_t i = 0; i < stars.size(); ++i) {
    if (platform::SceneObject* star = stars[i].get()) star->setActive(static_cast<int>(i) < shown);
  }
  if (platform::UiButton* b = button.get()) refused_ = b->refusedPress.connect([this] { startShake(); });
  onLateFrame();
}

void LevelButtonLook::onDestroyed() {
  if (platform::UiButton* b = button.get()) b->refusedPress.disconnect(refused_);
}

void LevelButtonLook::onLateFrame() {
  const platform::UiButton* b = button.get();
  if (!b) return;
  showLock(!b->interactable());
  if (shakeLeft_ > 0.0f) shake(engine().time().unscaledDeltaTime());
}

void LevelButtonLook::showLock(bool locked) {
  platform::SceneObject* lock = lockIcon.get();
  if (lock && lock->activeSelf() != locked) lock->setActive(locked);
  if (platform::SceneObject* n = number.get()) n->setOpacity(locked ? kLockedNumberOpacity : 1.0f);
}

void LevelButtonLook::startShake() {
  auto* rect = object().getComponent<platform::UiRect>();
  if (!rect) return;
  if (shakeLeft_ <= 0.0f) rest_ = rect->anchoredPosition();
  shakeLeft_ = kLockedShakeSeconds;
}

// A swing that dies away, and the lock shrinking back from its pop; both end exactly at rest.
void LevelButtonLook::shake(float seconds) {
  shakeLeft_ = std::max(0.0f, shakeLeft_ - seconds);
  const float left = shakeLeft_ / kLockedShakeSeconds;  // 1 at the start, 0 at rest
  const float phase = (1.0f - left) * kShakeSwings * glm::two_pi<float>();
  const float offset = kShakeAmplitude * left * std::sin(phase);
  if (auto* rect = object().getComponent<platform::UiRect>())
    rect->setAnchoredPosition(rest_ + glm::vec2(offset, 0.0f));
  if (platform::SceneObject* lock = lockIcon.get()) lock->setLocalScale(glm::vec3(1.0f + kLockPop * left));
}

}  // namespace mz::progression
