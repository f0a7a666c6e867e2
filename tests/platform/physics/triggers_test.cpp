/*
 * Lets bodies meet a box-shaped trigger volume and checks the enter and exit reports that each
 * side hears. The fixture builds the volume with a listener on it before any body exists. The
 * tests then add a body, advance the world by fixed steps and compare the listener's strings in
 * order. Since the listener only appends, a repeated or misplaced report shows up as a longer or
 * reordered list.
 */
#include "physics_fixture.h"

namespace mz::platform {
namespace {

// Notes every trigger report its object hears, as "enter:<tag>" and "exit:<tag>".
class TriggerLog : public ComponentOf<TriggerLog> {
 public:
  static constexpr std::string_view kTypeName = "TriggerLog";
  // The log works only in the two trigger callbacks, so it opts out of steps.
  TriggerLog() { setReceivesSteps(false); }
  void onTriggerEntered(SceneObject& other) override { reports.push_back("enter:" + other.tag()); }
  void onTriggerExited(SceneObject& other) override { reports.push_back("exit:" + other.tag()); }
  std::vector<std::string> reports;
};

// Destroys whatever enters its object's volume.
class Destroyer : public ComponentOf<Destroyer> {
 public:
  static constexpr std::string_view kTypeName = "Destroyer";
  // Runs from within steps(), so the body is destroyed while its own entry is being reported.
  void onTriggerEntered(SceneObject& other) override { world().destroy(other); }
};

class TriggersTest : public PhysicsTest {
 protected:
  TriggersTest() {
    // Spans x from -1 to 1 and y from 0 to 2, so a 1.8 m character with its feet at y = 0 fits
    // inside.
    volume = &staticBox("Exit", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    volume->setTag("Finish");
    volume->getComponent<BoxCollider>()->setTrigger(true);
    log = &volume->addComponent<TriggerLog>();
  }

  // A body gliding along x without gravity, from x = -5.
  SceneObject& glider(float speed) {
    SceneObject& object = character({-5.0f, 0.0f, 0.0f});
    auto& body = *object.getComponent<RigidBody>();
    body.setUseGravity(false);
    body.setVelocity({speed, 0.0f, 0.0f});
    return object;
  }

  SceneObject* volume = nullptr;
  TriggerLog* log = nullptr;
};

TEST_F(TriggersTest, APassingBodyIsReportedOnceInAndOnceOut) {
  SceneObject& player = glider(4.0f);
  auto& playerLog = player.addComponent<TriggerLog>();
  steps(100);  // 8 m: through the 2 m volume and beyond
  // From -5, 8 m ends near x = 3; the capsule's rear, 0.3 m behind, is then past the far face at
  // 1.
  EXPECT_GT(player.worldPosition().x, 2.0f);
  EXPECT_EQ(log->reports, (std::vector<std::string>{"enter:Player", "exit:Player"}));
  EXPECT_EQ(playerLog.reports, (std::vector<std::string>{"enter:Finish", "exit:Finish"}))
      << "the entering object hears of the volume too";
}

TEST_F(TriggersTest, ABodyRestingInsideIsReportedOnlyOnce) {
  floor();
  SceneObject& box = world.create("Crate");
  box.setTag("Crate");
  box.setWorldPosition({0.0f, 3.0f, 0.0f});
  box.addComponent<BoxCollider>().setSize(glm::vec3(0.5f));
  box.addComponent<RigidBody>();
  steps(400);  // falls in, comes to rest, and Bullet puts it to sleep
  // Half of the 0.5 m crate above the floor's top at 0: it fell through the volume to the ground.
  EXPECT_NEAR(box.worldPosition().y, 0.25f, 0.02f);
  EXPECT_EQ(log->reports, (std::vector<std::string>{"enter:Crate"}));
}

TEST_F(TriggersTest, TheVolumeNeverBlocks) {
  SceneObject& player = glider(4.0f);
  steps(30);
  EXPECT_NEAR(player.worldPosition().x, -5.0f + 4.0f * 0.6f, 1e-3f);
  EXPECT_NEAR(player.getComponent<RigidBody>()->velocity().x, 4.0f, 1e-4f);
}

TEST_F(TriggersTest, HiddenOrDisabledSidesGetNoReports) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& player)> mute;
  };
  const Case cases[] = {
      {"volume hidden", [&](SceneObject&) { volume->setActive(false); }},
      {"volume collider disabled", [&](SceneObject&) { volume->getComponent<BoxCollider>()->setEnabled(false); }},
      {"player hidden", [](SceneObject& player) { player.setActive(false); }},
      {"player collider disabled",
       [](SceneObject& player) { player.getComponent<CapsuleCollider>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SceneObject& player = glider(4.0f);
    // Muted before the first step, so the whole glide happens with that side off.
    c.mute(player);
    steps(100);
    EXPECT_TRUE(log->reports.empty()) << c.name;
    // The volume and the log are shared by the cases: the body goes and both switches are turned
    // on again.
    world.destroy(player);
    volume->setActive(true);
    volume->getComponent<BoxCollider>()->setEnabled(true);
    // A failed EXPECT does not stop the loop; clearing keeps its reports out of the next case.
    log->reports.clear();
  }
}

TEST_F(TriggersTest, ATeleportOutOfTheVolumeReportsTheExit) {
  // With no speed and no gravity, only the two teleports move the body.
  SceneObject& player = glider(0.0f);
  player.setWorldPosition({0.0f, 0.0f, 0.0f});
  steps(3);
  ASSERT_EQ(log->reports, (std::vector<std::string>{"enter:Player"}));
  player.setWorldPosition({20.0f, 0.0f, 0.0f});
  steps(1);
  EXPECT_EQ(log->reports, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

TEST_F(TriggersTest, AHandlerMayDestroyTheBodyThatEntered) {
  volume->addComponent<Destroyer>();
  glider(4.0f);
  steps(100);
  // The log hears the entry but no exit, since the body is destroyed rather than leaving.
  EXPECT_EQ(log->reports, (std::vector<std::string>{"enter:Player"}));
  EXPECT_EQ(world.find("Character"), nullptr);
}

}  // namespace
}  // namespace mz::platform
