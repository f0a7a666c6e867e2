// The player's character as the eye sees it: a stylised low-poly figure of simple shapes (torso,
// head, arms, legs, shoes) with glowing specks on its face and their light. The locomotion
// animation poses it through the part names "Body", "Head", "LeftArm", "RightArm", "LeftLeg" and
// "RightLeg"; the feet stand at the root's origin and it faces the root's +z.
#pragma once

namespace mz::platform {
class MeshRenderer;
class SceneObject;
}  // namespace mz::platform

namespace mz::scenes {

struct CharacterFigure {
  platform::MeshRenderer* body = nullptr;        // "EthanBodyRenderer": wears the outfit
  platform::MeshRenderer* specks = nullptr;      // "EthanSpecksRenderer": wears the specks colour
  platform::SceneObject* specksLight = nullptr;  // "SpecksLightObject"
};

inline constexpr float kFigureHeight = 1.78f;

// Builds the figure's parts under `root`; the limbs follow the body's material.
CharacterFigure buildCharacterFigure(platform::SceneObject& root);

}  // namespace mz::scenes
