// A headless engine with flat ground, the level's character standing on it and a main camera
// looking along a chosen direction, for tests of walking.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "player/character_controller_third_person.h"
#include "scenes/player_rig.h"

namespace mz::testing {

// The camera and player pointers lead into the engine's world and own nothing, so they are good
// only while this scene lives and its world keeps those objects.
class WalkingScene {
 public:
  static constexpr float kGroundTop = -2.0f;
  static constexpr float kCellSize = 4.0f;

  explicit WalkingScene(const std::string& name) : engine_(name) {
    platform::World& world = engine_->world();
    SceneObject& ground = world.create("Ground");
    // The box is 1 high and placed by its centre, so a centre at -2.5 puts its top at kGroundTop,
    // -2.
    ground.setWorldPosition({0.0f, kGroundTop - 0.5f, 0.0f});
    ground.addComponent<platform::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
    camera_ = &world.create("MainCamera");
    camera_->setTag("MainCamera");
    camera_->addComponent<platform::Camera>();
    // Needs camera_ already set, since it moves that object.
    lookAlong({0.0f, 0.0f, 1.0f});
    player_ = &scenes::buildPlayerCharacter(world, nullptr, {0.0f, kGroundTop, 0.0f}, kCellSize);
  }

  bool ok() const { return engine_.ok(); }
  platform::Engine& engine() { return *engine_; }
  void frames(int n) { engine_.frames(n); }
  // Adding a half rounds to the nearest frame instead of cutting off: 0.33 s is 19.8 frames and
  // runs 20.
  void seconds(float s) { engine_.frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The camera looks down along `direction` (flattened), as the level's camera does.
  void lookAlong(const glm::vec3& direction) {
    // The direction's own height is ignored. With a flat direction of length 1, the fixed -1.5
    // tilts the view about 56 degrees below the horizon; a longer direction gives a flatter view.
    camera_->setWorldPosition({0.0f, 10.0f, 0.0f});
    camera_->setWorldRotation(platform::lookRotation(glm::vec3(direction.x, -1.5f, direction.z)));
  }
  // The joystick's axes, as the on-screen joystick publishes them.
  void joystick(float horizontal, float vertical) {
    platform::Input& input = engine_->input();
    input.registerVirtualAxis("Horizontal");
    input.registerVirtualAxis("Vertical");
    input.setAxis("Horizontal", horizontal);
    input.setAxis("Vertical", vertical);
  }

  using SceneObject = platform::SceneObject;
  SceneObject& player() { return *player_; }
  SceneObject& camera() { return *camera_; }
  // Like the accessors after it, this follows the component pointer unchecked, so it relies on
  // buildPlayerCharacter having added the component and on no test having removed it.
  player::CharacterControllerThirdPerson& controller() {
    return *player_->getComponent<player::CharacterControllerThirdPerson>();
  }
  platform::Animator& animator() { return *player_->getComponent<platform::Animator>(); }
  platform::RigidBody& body() { return *player_->getComponent<platform::RigidBody>(); }
  platform::CapsuleCollider& capsule() { return *player_->getComponent<platform::CapsuleCollider>(); }

 private:
  HeadlessEngine engine_;
  SceneObject* camera_ = nullptr;
  SceneObject* player_ = nullptr;
};

}  // namespace mz::testing
