// A world with a UiSystem and one canvas, and a component whose actions record their calls.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/render/draw2d_list.h"
#include "platform/render/font.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_system.h"

namespace mz::platform::testing {

// Records which of its actions ran, with their values.
class ActionRecorder : public ComponentOf<ActionRecorder> {
 public:
  static constexpr std::string_view kTypeName = "ActionRecorder";
  void bindActions(ActionTable& actions) override {
    actions.add("Hit", [this] { calls.push_back(0.0f); });
    actions.addWithValue("Value", [this](float v) { calls.push_back(v); });
  }
  std::vector<float> calls;
};

struct UiScene {
  UiScene() { ui.setScreenSize({1280.0f, 720.0f}); }

  void click(glm::vec2 at, int pointer = kMousePointerId) {
    ui.pointerDown(pointer, at);
    ui.pointerUp(pointer, at);
  }
  void clickOn(const SceneObject& element) { click(screenCenter(element)); }
  // A menu button that calls the recorder's "Value" with `value`.
  SceneObject& valueButton(SceneObject& parent, const std::string& name, ui::Place place, float value) {
    SceneObject& b = ui::button(parent, name, name, ui::ButtonStyle::Menu, place);
    ui::bindClick(b, recorder, "Value", value);
    return b;
  }

  World world;
  UiSystem ui{world};
  SceneObject& canvas = ui::canvas(world, "Canvas");
  SceneObject& recorderObject = world.create("Recorder");
  ActionRecorder& recorder = recorderObject.addComponent<ActionRecorder>();
  Font font;  // the built-in metrics: every character is 0.55 em wide
  Draw2DList drawn{font};
};

class UiTest : public ::testing::Test, public UiScene {};

}  // namespace mz::platform::testing
