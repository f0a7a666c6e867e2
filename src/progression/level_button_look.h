// The look of one level button on the selection panel: a lock and a dimmed number while the
// button is not interactable, a short shake with the lock popping when such a button is pressed,
// and the level's best stars under it.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/signal.h"

namespace mz::platform {
class UiButton;
}

namespace mz::progression {

inline constexpr float kLockedShakeSeconds = 0.35f;
inline constexpr float kLockedNumberOpacity = 0.45f;

class LevelButtonLook : public platform::ComponentOf<LevelButtonLook> {
 public:
  static constexpr std::string_view kTypeName = "LevelButtonLook";

  // Set by the scene builder.
  int level = 1;
  platform::CompRef<platform::UiButton> button;
  platform::ObjectRef lockIcon;
  platform::ObjectRef number;                // the button's number, dimmed while locked
  std::array<platform::ObjectRef, 4> stars;  // three stars and the bonus star, in order

  // The best stars are read when the panel starts: a panel starts afresh with every scene.
  void onStart() override;
  // Follows the button: the locks open when the panel starts and after a cloud load. Runs the
  // shake in real time, since the panel also shows while a finished level's time stands still.
  void onLateFrame() override;
  void onDestroyed() override;

  bool shaking() const { return shakeLeft_ > 0.0f; }

 private:
  platform::Connection refused_;
  float shakeLeft_ = 0.0f;
  glm::vec2 rest_{0.0f};

  void showLock(bool locked);
  void startShake();
  void shake(float seconds);
};

}  // namespace mz::progression
