// The level's player: the character at the centre of the start cell, the third-person camera as
// the main camera, and the play controls (joystick and camera touch area) on the level's canvas.
#pragma once

#include <glm/vec3.hpp>

#include "platform/anim/locomotion.h"

namespace mz::platform {
class SceneObject;
class World;
}  // namespace mz::platform

namespace mz::scenes {

struct LevelContext;

// The camera's offset from the character at yaw 0 for walls `wallHeight` high (see docs/camera.md).
glm::vec3 cameraOffsetFor(float wallHeight);

// The character's gait in a maze of cells `cellSize` wide: a cell in about 0.8 s at full speed.
platform::LocomotionSettings characterGait(float cellSize);

// The character "Player" (tag "Player") with its feet at `feet`: capsule, rigid body, locomotion
// animator, movement components and figure; it runs a cell `cellSize` wide in about 0.8 s.
platform::SceneObject& buildPlayerCharacter(platform::World& world, platform::SceneObject* parent,
                                            const glm::vec3& feet, float cellSize);

// Adds the character, the camera and the controls, and records them in `context` (player,
// mainCamera, canvas, playerControlPannel; levelSettingsPannel when it had none).
void buildPlayer(LevelContext& context);

}  // namespace mz::scenes
