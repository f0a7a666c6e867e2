/*
 * Turns the active flags of four star images into a caption and writes it to the text each frame.
 */
#include "level/star_management_system.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_text.h"

namespace mz::level {

namespace {

// Its own flag counts, whatever its parents' flags are.
bool on(const platform::ObjectRef& image) {
  // An unset image counts as off.
  const platform::SceneObject* object = image.get();
  return object && object->activeSelf();
}

}  // namespace

// The bonus star matters only when the other three are on: first, second and bonus give "Nice
// Work!", and first with third but no second gives "You Did It!".
const char* starCaption(bool first, bool second, bool third, bool bonus) {
  if (!first) return nullptr;
  if (second && third && bonus) return "Perfect!";
  if (second && third) return "Excelent!";
  if (second) return "Nice Work!";
  return "You Did It!";
}

void StarManagementSystem::onFrame() {
  const char* caption = starCaption(on(FirstStar), on(SecondStar), on(ThirdStar), on(BonusStar));
  if (!caption) return;
  if (platform::UiText* text = MotivationalText.get()) text->setText(caption);
}

}  // namespace mz::level
