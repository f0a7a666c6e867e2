// The player's character as the eye sees it: a stylised low-poly figure of simple shapes (torso,
// head, arms, legs, shoes) with glowing specks on its face and their light, and a front that reads
// from above: a peaked cap in the outfit's colour, a nose and a pack on its back. The locomotion
// animation poses it through the part names "Body", "Head", "LeftArm", "RightArm", "LeftLeg" and
// "RightLeg"; the feet stand at the root's origin and it faces the root's +z.
#pragma once

#include <vector>

#include "platform/render/handles.h"

namespace mz::platform {
class MeshRenderer;
class SceneObject;
}  // namespace mz::platform

namespace mz::scenes {

struct CharacterFigure {
  platform::MeshRenderer* body = nullptr;        // "EthanBodyRenderer": wears the outfit
  platform::MeshRenderer* specks = nullptr;      // "EthanSpecksRenderer": wears the specks colour
  platform::SceneObject* specksLight = nullptr;  // "SpecksLightObject"
  // The five outfits (0 the default, 1 to 4 for sale) and the specks colours by their material
  // index (0 yellow, 1 white, 2 blue, the default), made for this figure.
  std::vector<platform::MaterialHandle> clothes;
  std::vector<platform::MaterialHandle> specksColours;
};

inline constexpr float kFigureHeight = 1.78f;

// Builds the figure's parts under `root` in the default outfit and blue specks; the limbs follow
// the body's material.
CharacterFigure buildCharacterFigure(platform::SceneObject& root);

// Puts the saved outfit and specks colour on the figure when its scene starts.
void dressFromSavedState(platform::SceneObject& root, const CharacterFigure& figure);

}  // namespace mz::scenes
