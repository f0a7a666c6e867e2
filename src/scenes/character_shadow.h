// The character's shadow in a level: a soft dark disc at its feet on every quality level, in
// place of a caster in the sun's map, which would have the map redrawn round it every frame it
// moves.
#pragma once

namespace mz::platform {
class SceneObject;
}

namespace mz::scenes {

// Takes every part under `character` out of the sun's map and lays the disc under it.
void addBlobShadow(platform::SceneObject& character);

}  // namespace mz::scenes
