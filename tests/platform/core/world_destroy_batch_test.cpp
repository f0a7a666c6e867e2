// Destroying many objects in one batch reads exactly like destroying them one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/world.h"

namespace mz::platform {
namespace {

// Writes its object's name to the test's log when destroyed, so a test can read which objects
// went, how often and in which order.
class Farewell : public ComponentOf<Farewell> {
 public:
  static constexpr std::string_view kTypeName = "Farewell";
  explicit Farewell(std::vector<std::string>* log = nullptr) : log_(log) {}
  void onDestroyed() override { log_->push_back(object().name()); }

 private:
  std::vector<std::string>* log_;
};

class WorldBatchDestroy : public ::testing::Test {
 protected:
  std::vector<std::string> names(const SceneObject& parent) const {
    std::vector<std::string> out;
    for (const SceneObject* child : parent.children()) out.push_back(child->name());
    return out;
  }
  // Members are destroyed in reverse order, so the world goes first, while the log, the time and
  // the timers it points to still exist.
  std::vector<std::string> log;
  Time time;
  TimerQueue timers{time};
  World world{nullptr, &timers};
};

TEST_F(WorldBatchDestroy, KeepsTheOrderOfTheRemainingChildren) {
  SceneObject& parent = world.create("Parent");
  std::vector<SceneObject*> children;
  for (int i = 0; i < 6; ++i) children.push_back(&world.create(std::to_string(i), &parent));
  const ObjectRef second = children[1]->ref();

  std::vector<SceneObject*> batch{children[4], children[1], children[4], nullptr};  // repeats and nulls are harmless
  world.destroy(batch);
  // Names are compared as a whole list, since removing a child by swapping in the last one would
  // keep the count right but change the order.
  EXPECT_EQ(names(parent), (std::vector<std::string>{"0", "2", "3", "5"}));
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(world.find("1"), nullptr);
  // Seven objects less the two in the batch: the count drops at once, and the repeated entry is
  // not counted twice. The flush that follows must not lower it again.
  EXPECT_EQ(world.objectCount(), 5u);
  world.flushDestroyed();
  EXPECT_EQ(world.objectCount(), 5u);
}

TEST_F(WorldBatchDestroy, TakesEachObjectOnceWhenAParentFollowsItsChild) {
  SceneObject& root = world.create("Root");
  SceneObject& box = world.create("Box", &root);
  world.create("Lid", &box).addComponent<Farewell>(&log);
  box.addComponent<Farewell>(&log);
  SceneObject& other = world.create("Other");

  // Lid comes before Box, its parent, so destroying Box could reach Lid a second time; the log
  // must name each of them once.
  std::vector<SceneObject*> batch{box.children()[0], &box, &other};
  world.destroy(batch);
  EXPECT_EQ(log, (std::vector<std::string>{"Lid", "Box"}));
  EXPECT_TRUE(root.children().empty());
  ASSERT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.roots()[0], &root);
  EXPECT_EQ(world.objectCount(), 1u);
  world.flushDestroyed();
  EXPECT_EQ(world.objectCount(), 1u);
  // Each freed slot is reused once: a slot freed twice would hand two new objects the same one.
  std::vector<SceneObject*> fresh;
  for (int i = 0; i < 4; ++i) fresh.push_back(&world.create("Fresh"));
  // Were a slot shared, the reference of one new object would lead to the other. Three objects
  // were freed, so four creations are enough to use up their slots.
  for (SceneObject* object : fresh) EXPECT_EQ(object->ref().get(), object);
}

}  // namespace
}  // namespace mz::platform
