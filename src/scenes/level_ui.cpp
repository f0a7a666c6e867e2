/*
 * Creates the level's shared interface objects on first request and stores them in the
 * LevelContext, so later callers get the same canvas and control panel whichever asks first. The
 * control panel is built on the canvas, so asking for it can create both. The other helpers keep
 * no state: they work on the panel or element passed in.
 */
#include "scenes/level_ui.h"

#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/clip_factory.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "scenes/level_context.h"
#include "state/scene_names.h"

namespace mz::scenes {

using platform::Animator;
using platform::AnimProperty;
using platform::Clip;
using platform::SceneObject;
namespace ui = platform::ui;

namespace {

constexpr std::string_view kClickClip = "click";
constexpr platform::Color kStarSlot{0.80f, 0.84f, 0.90f, 0.9f};

// The factory's panel clip with its slide and scale moved onto `card`: the panel's dimming stays
// in place and only fades, while the card moves.
std::shared_ptr<const Clip> onCard(const Clip& clip, std::string_view card) {
  // A copy, since the factory's clip is const; only the copy's tracks are retargeted.
  std::vector<platform::Track> tracks = clip.tracks();
  for (platform::Track& track : tracks) {
    // Opacity tracks keep their target, so the fade stays on the panel.
    if (track.channel.property != AnimProperty::Opacity) track.channel.target = std::string(card);
  }
  return std::make_shared<const Clip>(clip.seconds(), clip.loops(), std::move(tracks));
}

}  // namespace

SceneObject& ensureLevelCanvas(LevelContext& context) {
  if (!context.canvas) context.canvas = &ui::canvas(context.engine.world(), std::string(state::kLevelCanvas));
  // Checked apart from the canvas's creation, so repeated calls add no second source.
  if (!context.canvas->getComponent<platform::AudioSource>()) {
    context.canvas->addComponent<platform::AudioSource>().setClip(std::string(kClickClip));
  }
  return *context.canvas;
}

SceneObject& ensurePlayerControlPannel(LevelContext& context) {
  // An existing panel is returned as it is, without passing through ensureLevelCanvas.
  if (!context.playerControlPannel) {
    context.playerControlPannel = &ui::panel(ensureLevelCanvas(context), "PlayerControlPannel");
  }
  return *context.playerControlPannel;
}

Animator& addPanelAnimator(SceneObject& panel, std::string_view card, std::string_view entryState,
                           std::string_view exitState) {
  Animator* animator = panel.getComponent<Animator>();
  // An Animator already on the panel is reused and gains the two states.
  if (!animator) animator = &panel.addComponent<Animator>();
  animator->setUpdateMode(platform::AnimatorUpdateMode::RealTime);
  animator->addState(std::string(entryState), onCard(*platform::panelEntryClip(), card));
  animator->addState(std::string(exitState), onCard(*platform::panelExitClip(), card));
  return *animator;
}

void bringToFront(SceneObject& element) {
  SceneObject* parent = element.parent();
  if (!parent) return;
  // Detached first, so that the second call attaches it anew, behind its siblings; a root element
  // has returned above.
  element.setParent(nullptr);
  element.setParent(parent);
}

SceneObject& starInSlot(SceneObject& parent, std::string name, const ui::Place& place) {
  // `name + "Slot"` builds a new string, so `name` is still intact for the move below: "A" gives
  // slot "ASlot" and, as its child, star "A".
  SceneObject& slot = ui::icon(parent, name + "Slot", platform::Icon::Star, place, kStarSlot);
  return ui::icon(slot, std::move(name), platform::Icon::Star, {ui::Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}},
                  ui::kGold);
}

}  // namespace mz::scenes
