#include "scenes/level_11.h"

#include "level/level_11_cheat.h"
#include "level/level_11_start_manager.h"
#include "maze/level_cells.h"
#include "maze/level_settings.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_button.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"

namespace mz::scenes {

using platform::SceneObject;
namespace ui = platform::ui;

namespace {

constexpr std::string_view kChallengeText = "Challenge: find your own way in. The look from above comes later!";

SceneObject& volume(LevelContext& context, const char* name, const glm::vec3& centre, const glm::vec3& size) {
  SceneObject& object = context.engine.world().create(name, context.root);
  object.setWorldPosition(centre);
  auto& box = object.addComponent<platform::BoxCollider>();
  box.setSize(size);
  box.setTrigger(true);
  return object;
}

// A thin strip over the whole width of the maze where the first row meets the second: every way
// out of the first row crosses it.
void buildHintTrigger(LevelContext& context) {
  const maze::LevelSettings& level = context.settings;
  const auto s = static_cast<float>(level.sizeWall);
  const float width = s * static_cast<float>(level.xSize);
  const glm::vec3 floor = maze::cellFloorCentre(level, 0);
  SceneObject& trigger = volume(context, "HintTrigger", {0.5f * width, floor.y + 0.4f * s, floor.z + 0.5f * s},
                                {width, 0.8f * s, 0.2f * s});

  SceneObject& notice = ui::card(ensureLevelCanvas(context), "ChallengeInfoLevel_11",
                                 {ui::Anchor::Center, {0.0f, 160.0f}, {720.0f, 96.0f}});
  ui::text(notice, "Text", kChallengeText, {ui::Anchor::Stretch, {0.0f, 0.0f}, {-2.0f * ui::kGap, 0.0f}});
  notice.setActive(false);

  auto& manager = trigger.addComponent<level::Level_11_Start_Manager>();
  manager.HintManager = context.hintManager->ref();
  manager.ChallengeInfoLevel_11 = notice.ref();
  manager.PlayerControlPannel = context.playerControlPannel->ref();
  manager.HintButton = context.hintButton;
}

// The front volume fills the cell the portal faces; the back one the back half of the portal's own
// cell, a little away from the plane so that a passage is over before the character reaches it.
void buildPlaneSwitches(LevelContext& context, const maze::PortalPair& pair, SceneObject& plane) {
  const maze::LevelSettings& level = context.settings;
  const auto s = static_cast<float>(level.sizeWall);
  const glm::vec3 ahead = maze::facingDirection(pair.facing);
  const glm::vec3 across = glm::abs(glm::vec3(ahead.z, 0.0f, ahead.x));
  const glm::vec3 lift{0.0f, 0.4f * s, 0.0f};
  const glm::vec3 portal = maze::cellFloorCentre(level, pair.from) + lift;
  const glm::vec3 front = maze::cellFloorCentre(level, maze::neighbourCell(level, pair.from, pair.facing)) + lift;
  const glm::vec3 height{0.0f, 0.8f * s, 0.0f};
  SceneObject& inFront = volume(context, "CheatFront", front, height + 0.8f * s * (across + glm::abs(ahead)));
  inFront.addComponent<level::Level_11_CheatFront>().TeleportationPlane = plane.ref();
  SceneObject& behind =
      volume(context, "CheatBack", portal - 0.35f * s * ahead, height + 0.9f * s * across + 0.3f * s * glm::abs(ahead));
  behind.addComponent<level::Level_11_CheatBack>().TeleportationPlane = plane.ref();
}

}  // namespace

void buildLevel11(LevelContext& context, const std::vector<BuiltPortal>& portals) {
  buildHintTrigger(context);
  if (!portals.empty())
    buildPlaneSwitches(context, context.settings.portals.front(), *portals.front().teleportationPlane);
}

}  // namespace mz::scenes
