// The start menu and the pause menu show one help: the same text on the same card.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/start_scene_fixture.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace mz::scenes {
namespace {

class HowToPlayTest : public testing::StartSceneTest {
 protected:
  HowToPlayTest() : StartSceneTest("how-to-play") {}

  struct Help {
    std::string text;
    glm::vec2 card;
  };
  Help helpOf(const std::string& scene) {
    load(scene);
    return {object("HelpText").getComponent<platform::UiText>()->text(),
            object("HelpCard").getComponent<platform::UiRect>()->size};
  }
};

TEST_F(HowToPlayTest, ThePauseMenuShowsTheStartMenusHelp) {
  const Help start = helpOf("StartScene");
  const Help pause = helpOf("Level_1");
  EXPECT_NE(start.text.find("joystick"), std::string::npos);
  EXPECT_EQ(pause.text, start.text);
  EXPECT_EQ(pause.card, start.card);
}

}  // namespace
}  // namespace mz::scenes
