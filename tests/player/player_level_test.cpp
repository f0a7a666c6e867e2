// The player's part of a level scene (character, camera, controls, baked maze) and the script
// commands that drive it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/script_runner.h"
#include "fixtures/engine_fixture.h"
#include "fixtures/opening_look.h"
#include "maze/maze_generator.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batcher.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_slider.h"
#include "player/character_controller_third_person.h"
#include "player/fixed_touch_field.h"
#include "player/joystick.h"
#include "player/third_person_camera_input.h"
#include "scenes/build_list.h"
#include "scenes/maze_dressing.h"
#include "state/pref_keys.h"

namespace mz::scenes {
namespace {

using platform::SceneObject;

// The three parent_path calls climb from tests/player/ to the folder above tests, where assets
// lies. The path comes from the compiler's __FILE__, so the source tree must still be in place
// when the test runs.
std::filesystem::path assetDir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// Each test gets a fresh engine with the real list of scenes registered, so a test first calls
// load and only then looks objects up. Nothing is loaded in SetUp, because some tests load twice
// or load several levels.
class PlayerLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(registerBuildList(*engine, assetDir()));
  }
  // The load is followed by two frames so that the scene is in place and its components have
  // started before the opening look is closed. An ASSERT inside this helper returns from the
  // helper only, so the calling test still goes on after a failed load.
  void load(const std::string& scene) {
    ASSERT_TRUE(engine->scenes().load(scene));
    engine.frames(2);
    testing::closeOpeningLook(engine);
  }
  SceneObject* find(std::string_view name) { return engine->world().find(name); }
  // Dereferences the lookup unchecked, so it needs a loaded level that has a maze. The reference
  // belongs to that level: fetch it again after another load.
  const maze::MazeGenerator& generator() { return *engine->world().findComponent<maze::MazeGenerator>(); }
  // Runs script lines on one runner for the whole test; returns what it printed.
  std::string run(const std::string& script, int& exitCode) {
    // The runner is made at the first call and kept, so a pointer pressed in one call is still
    // held in the next. The callback lets a script command advance this engine's frames.
    if (!runner)
      runner = std::make_unique<app::ScriptRunner>(*engine, [this](int n, double s) { engine.frames(n, s); });
    // The runner prints to a FILE, so its output goes to a temporary file that is rewound and read
    // back. Closing the file also deletes it.
    std::FILE* out = std::tmpfile();
    exitCode = runner->run(script, out);
    std::rewind(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    std::fclose(out);
    return text;
  }

  // The engine is declared before the runner, so the runner, which is built on it, is destroyed
  // first.
  testing::HeadlessEngine engine{"player-level"};
  std::unique_ptr<app::ScriptRunner> runner;
};

TEST_F(PlayerLevelTest, TheCharacterStandsOnTheFloorAtTheCentreOfTheStartCell) {
  load("Level_3");
  SceneObject* player = find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  const glm::vec3 centre = generator().cellCentre(0);
  // Half a second of frames lets the character come to rest, so the checks see where it stands and
  // not where it was placed.
  engine.frames(30);
  // Sideways the tolerance is tight, since nothing should push the character while it settles. The
  // height gets more room for the contact with the floor.
  EXPECT_NEAR(player->worldPosition().x, centre.x, 1e-3f);
  EXPECT_NEAR(player->worldPosition().z, centre.z, 1e-3f);
  EXPECT_NEAR(player->worldPosition().y, centre.y, 0.02f);
  EXPECT_TRUE(player->getComponent<player::CharacterControllerThirdPerson>()->m_IsGrounded);
}

TEST_F(PlayerLevelTest, TheMainCameraIsTheThirdPersonCameraFollowingTheCharacter) {
  load("Level_3");
  const platform::Camera* camera = platform::Camera::main(engine->world());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->object().name(), "MainCamera");
  const auto* orbit = camera->object().getComponent<player::ThirdPersonCameraInput>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->Player.get(), find("Player"));
  EXPECT_EQ(orbit->TouchField.get(), find("TouchField")->getComponent<player::FixedTouchField>());
  // Over the walls' tops whatever the yaw.
  EXPECT_GT(camera->object().worldPosition().y, generator().cellCentre(0).y + generator().sizeWall);
}

TEST_F(PlayerLevelTest, TheJoystickSitsBottomLeftAboveTheTouchAreaThatCoversTheRest) {
  load("Level_3");
  SceneObject* panel = find("PlayerControlPannel");
  SceneObject* joystick = find("Joystick");
  SceneObject* field = find("TouchField");
  ASSERT_TRUE(panel && joystick && field);
  EXPECT_NE(panel->findDescendant("Joystick"), nullptr);
  EXPECT_NE(panel->findDescendant("TouchField"), nullptr);
  platform::UiSystem& ui = engine->ui();
  // Layout is run by hand so that the screen positions read below are current.
  ui.layout();
  const glm::vec2 knob = platform::screenCenter(*joystick);
  // Screen y counts from the bottom, so two small coordinates mean the lower left corner.
  EXPECT_LT(knob.x, 400.0f);
  EXPECT_LT(knob.y, 400.0f);
  // A hit test may return a child graphic of a control, so the search climbs the parents to the
  // first object that carries one of the two handlers. It gives null when neither is found.
  auto handlerObject = [&](glm::vec2 at) -> const SceneObject* {
    for (const SceneObject* o = ui.hitTest(at); o; o = o->parent()) {
      if (o->getComponent<player::Joystick>() || o->getComponent<player::FixedTouchField>()) return o;
    }
    return nullptr;
  };
  EXPECT_EQ(handlerObject(knob), joystick);
  // One point lies to the right of the joystick and the next one above it; both must fall through
  // to the touch area.
  EXPECT_EQ(handlerObject({900.0f, 300.0f}), field);
  EXPECT_EQ(handlerObject({300.0f, 500.0f}), field);
}

TEST_F(PlayerLevelTest, TheJoystickReadsTheLevelsSensitivitySliderShowingTheStoredSetting) {
  // The slider is looked up anew at each call, so after the second load it is the new scene's
  // slider that is read.
  auto joystickSlider = [this] {
    return find("Joystick")->getComponent<player::Joystick>()->JoystickSensitivity.get();
  };
  load("Level_3");
  ASSERT_NE(joystickSlider(), nullptr);
  EXPECT_EQ(joystickSlider(), find("JoystickSensitivity")->getComponent<platform::UiSlider>());
  // Nothing is stored yet, so this is the default.
  EXPECT_EQ(joystickSlider()->value(), 120.0f);

  // The stored value reaches the slider when a level is built, hence the second load.
  engine->prefs().setFloat(state::kJoystickSensitivitySett, 180.0f);
  load("Level_3");
  EXPECT_EQ(joystickSlider()->value(), 180.0f);
}

// The bake is checked by arithmetic: the indices each surviving piece should contribute are added
// up and compared with the index count of the container's batch. A piece left out, drawn twice or
// drawn after its removal changes the sum.
TEST_F(PlayerLevelTest, TheCarvedMazeIsBakedForDrawingAndCollision) {
  const platform::Renderer& renderer = engine->renderer();
  const auto indicesOf = [&](platform::MeshHandle mesh) { return renderer.mesh(mesh)->data.indices.size(); };
  const size_t cube = indicesOf(renderer.builtinMesh(platform::BuiltinMesh::Cube));
  const size_t quad = indicesOf(renderer.builtinMesh(platform::BuiltinMesh::Quad));
  // Returns zero when the bake or its floor look is missing, which the check against the quad
  // below then catches. It is called after each load because the look belongs to the loaded world.
  const auto tileOf = [&] {
    const auto* bake = engine->world().findComponent<scenes::MazeBake>();
    const auto* look = bake && bake->looks.floor ? bake->looks.floor->getComponent<platform::MeshRenderer>() : nullptr;
    return look ? indicesOf(look->mesh) : size_t{0};
  };
  // The largest level, and one of the night's, whose lamps stand among the walls.
  const struct {
    const char* level;
    bool lamps;
  } levels[] = {{"Level_25", false}, {"Level_16", true}};
  for (const auto& [level, lamps] : levels) {
    SCOPED_TRACE(level);
    load(level);
    const maze::MazeGenerator& maze = generator();
    // A standing wall is drawn as a thicker cube under a cap, a floor tile as its look: each once,
    // and no removed piece, beside what has renderers of its own under the container (the lamps),
    // baked with them. The pieces themselves only collide.
    const size_t tile = tileOf();
    ASSERT_GE(tile, quad);
    // The references point into the current level's generator, so the table is rebuilt for every
    // level. As an example of the sum, if a cube has 36 indices and a quad 6, ten standing walls
    // add 420.
    const struct {
      const platform::ObjectRef& part;
      const std::vector<platform::ObjectRef>& pieces;
      size_t indicesPerPiece;
    } parts[] = {{maze.Maze, maze.walls, cube + quad}, {maze.Floor, maze.floors, tile}};
    for (const auto& [part, pieces, indicesPerPiece] : parts) {
      ASSERT_TRUE(part.alive());
      size_t expected = 0;
      for (const platform::ObjectRef& ref : pieces) {
        const SceneObject* piece = ref.get();
        // A wall removed by the carving leaves a dead reference in the list; it must add nothing
        // to the sum.
        if (!piece) continue;
        expected += indicesPerPiece;
        ASSERT_NE(piece->getComponent<platform::BoxCollider>(), nullptr) << part->name();
        ASSERT_EQ(piece->getComponent<platform::MeshRenderer>(), nullptr) << part->name();
        ASSERT_TRUE(piece->children().empty()) << part->name();
      }
      // Counts the children that bring a renderer of their own. Their indices join the expected
      // sum, since they are baked into the same batch.
      int own = 0;
      for (const SceneObject* child : part->children()) {
        if (const auto* renderer = child->getComponent<platform::MeshRenderer>()) {
          EXPECT_TRUE(renderer->staticBatched()) << child->name();
          expected += indicesOf(renderer->mesh);
          ++own;
        }
      }
      // Holds in both directions: such children must exist under the walls of the lamp level, and
      // nowhere else.
      EXPECT_EQ(own > 0, lamps && part == maze.Maze) << part->name();
      const auto* batch = part->getComponent<platform::StaticBatchRenderer>();
      ASSERT_NE(batch, nullptr) << part->name();
      EXPECT_EQ(renderer.staticBatch(batch->batch())->indexCount, expected) << part->name();
    }
    // Two compounds, the character and the level's few trigger volumes: not a body per piece.
    EXPECT_LT(engine->physics().bodyCount(), 12);
  }
}

// The pieces collide through the walls' compound: a wall broken after the bake leaves it at once,
// and a cast through its place goes on to what stands beyond.
TEST_F(PlayerLevelTest, AWallBrokenAfterTheBakeNoLongerBlocks) {
  load("Level_3");
  auto& maze = *engine->world().findComponent<maze::MazeGenerator>();
  // The character is left out of the casts below, because it stands in cell 0 and the ray may
  // start there.
  const SceneObject& character = engine->world().findComponent<player::CharacterControllerThirdPerson>()->object();
  // Finds the first cell with a standing wall to its east. Cells are numbered row by row, so cell
  // + 1 is the eastern neighbour except in the last column, which is skipped: with xSize 5, cell 4
  // is followed by cell 5 of the next row.
  int cell = 0;
  while (cell < maze.cellCount() && (cell % maze.xSize == maze.xSize - 1 || maze.isOpen(cell, cell + 1))) ++cell;
  ASSERT_LT(cell, maze.cellCount()) << "no standing wall inside the maze";
  const SceneObject* piece = maze.cells[static_cast<size_t>(cell)].east.get();
  const glm::vec3 eye = maze.cellCentre(cell) + glm::vec3(0.0f, maze.middle, 0.0f);
  const glm::vec3 east(1.0f, 0.0f, 0.0f);
  // Long enough to cross into the cells beyond. With a sizeWall of 4 the ray is 10 long, the wall
  // stands about 2 away and the next possible one about 6.
  const float reach = 2.5f * static_cast<float>(maze.sizeWall);
  const auto blocked = engine->physics().raycast(eye, east, reach, &character);
  ASSERT_TRUE(blocked);
  EXPECT_EQ(blocked->object, piece);

  // No frame runs between the break and the second cast, so the collider has to be gone at once.
  maze.breakWall(maze.cells[static_cast<size_t>(cell)], maze.cells[static_cast<size_t>(cell + 1)]);
  ASSERT_TRUE(maze.isOpen(cell, cell + 1));
  const auto beyond = engine->physics().raycast(eye, east, reach, &character);
  // A ray that hits nothing counts as having gone its full length.
  const float passed = beyond ? beyond->distance : reach;
  EXPECT_GT(passed, blocked->distance + 0.5f * static_cast<float>(maze.sizeWall));
}

TEST_F(PlayerLevelTest, ScriptPointerCommandsDragTheJoystick) {
  load("Level_3");
  int code = -1;
  // The expected axes fit the drag divided by the default sensitivity of 120: 60 / 120 is 0.5, and
  // 200 / 120 is held at 1.
  run("press //Joystick\nmove 60 200\n", code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(engine->input().axis("Horizontal"), 0.5f);
  EXPECT_EQ(engine->input().axis("Vertical"), 1.0f);
  // Releases the pointer pressed by the earlier script, which works because the runner is kept
  // between calls.
  run("release\n", code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(engine->input().axis("Horizontal"), 0.0f);
  EXPECT_EQ(engine->input().axis("Vertical"), 0.0f);
}

TEST_F(PlayerLevelTest, ScriptKeysReachTheMovementAxes) {
  load("Level_3");
  int code = -1;
  // The frame lets the input take the key in before the axis is read. The key stays down until the
  // second script lifts it.
  run("key down W\nframes 1\n", code);
  EXPECT_EQ(engine->input().axis("Vertical"), 1.0f);
  run("key up W\nframes 1\n", code);
  EXPECT_EQ(engine->input().axis("Vertical"), 0.0f);
}

TEST_F(PlayerLevelTest, AScriptTapOfSpaceJumps) {
  load("Level_3");
  // The character has to stand on the floor first, both to be able to jump and to give the height
  // that the jump is measured from.
  engine.frames(30);
  const float standing = find("Player")->worldPosition().y;
  int code = -1;
  // Twenty frames are a third of a second, so the height is read while the character is still in
  // the air.
  run("key tap Space\nframes 20\n", code);
  ASSERT_EQ(code, 0);
  EXPECT_GT(find("Player")->worldPosition().y, standing + 1.0f);
}

// The message is a part of the expected output, looked for anywhere in it, so the wording around
// it may change freely.
struct BadLine {
  const char* line;
  const char* message;
};

// The base fixture is already a Test, so the parameter comes in through WithParamInterface.
class BadScriptLine : public PlayerLevelTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadScriptLine, FailsWithAReasonAndNeverCrashes) {
  load("Level_3");
  int code = -1;
  const std::string out = run(std::string(GetParam().line) + "\n", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
}

// Each case runs on a fresh fixture, so "move 10 10" is well formed but finds no pointer pressed.
// The last case is also well formed: cell 24 exists, but half a second is too short to walk there.
INSTANTIATE_TEST_SUITE_P(Lines, BadScriptLine,
                         ::testing::Values(BadLine{"press //Nowhere", "no object at //Nowhere"},
                                           BadLine{"press //Player", "not an interface element"},
                                           BadLine{"press //LevelCompletePannel", "it is not shown"},
                                           BadLine{"move 10 10", "needs a pointer pressed"},
                                           BadLine{"move 10 x", "usage: move"},
                                           BadLine{"release", "needs a pointer pressed"},
                                           BadLine{"key down Hyper", "no key named"},
                                           BadLine{"autopilot cell 9999", "the maze has no cell 9999"},
                                           BadLine{"autopilot cell 1.5", "usage: autopilot cell"},
                                           BadLine{"autopilot cell 3 -1", "usage: autopilot cell"},
                                           BadLine{"autopilot cell 24 0.5", "did not reach cell 24 within 0.5 s"}));

TEST_F(PlayerLevelTest, AutopilotWalksToTheCellAndStopsThere) {
  load("Level_3");
  int code = -1;
  const std::string out = run("autopilot cell 12\n", code);
  EXPECT_EQ(code, 0) << out;
  const glm::vec3 centre = generator().cellCentre(12);
  const glm::vec3 at = find("Player")->worldPosition();
  // Measured in the floor plane only, as the character's height says nothing about the cell it is
  // in.
  EXPECT_LT(glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)), 1.0f);
  // The pilot must have let go of the controls on arrival, or the character would walk on.
  EXPECT_EQ(engine->input().axis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace mz::scenes
