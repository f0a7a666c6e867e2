// The comfort options the player switches in the settings: an inverted camera drag and reduced
// motion. Each reads its flag as stored; a value other than 0 or 1 is logged once and reads as off.
#pragma once

#include <string_view>

namespace mz::platform {
class PrefStore;
}  // namespace mz::platform

namespace mz::state {

bool invertCameraDrag(const platform::PrefStore& prefs);
bool reducedMotion(const platform::PrefStore& prefs);

// Where a camera flight starts, as the animator's normalised time: its end under reduced motion,
// so the camera cuts to the flight's last pose while every wait around it stays as it was.
float cameraFlightStart(const platform::PrefStore& prefs);

}  // namespace mz::state
