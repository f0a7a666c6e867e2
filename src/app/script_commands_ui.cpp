// Script commands that read and drive the interface.
#include "app/operation_call.h"
#include "app/script_commands.h"
#include "app/script_parser.h"
#include "app/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace mz::app {
namespace {

using Outcome = ScriptRunner::Outcome;
using Words = ScriptRunner::Words;

// The text of the element, or of the first text among its descendants, hidden ones included.
const platform::UiText* textOf(const platform::SceneObject& object) {
  return object.findComponentInChildren<platform::UiText>();
}

// Builds the handler for both text commands. The flag is captured by value because the handler
// outlives this call; the runner is captured by reference and must outlive the handler.
ScriptRunner::Handler textCheck(ScriptRunner& runner, bool glob) {
  return [&runner, glob](const Words& a) -> Outcome {
    if (a.size() != 2) return std::string("usage: expect ") + (glob ? "text-glob" : "text") + " PATH \"TEXT\"";
    const platform::SceneObject* object = runner.resolvePath(a[0]);
    if (!object) return "no object at " + a[0];
    const platform::UiText* text = textOf(*object);
    if (!text) return "no text at or below " + a[0];
    // The plain form needs the whole text to be equal, case included; the glob form must cover the
    // whole text too, with * filling the gaps.
    const bool holds = glob ? globMatch(a[1], text->text()) : text->text() == a[1];
    if (holds) return std::nullopt;
    return "expected text of " + a[0] + (glob ? " to match \"" : " \"") + a[1] + "\", found \"" + text->text() + "\"";
  };
}

// The colour the object shows: its mesh renderer's material, else its light's colour as given.
std::optional<platform::Color> shownColor(const platform::SceneObject& object, platform::Engine& engine) {
  if (const auto* mesh = object.getComponent<platform::MeshRenderer>()) {
    const platform::MaterialDesc* material = engine.renderer().material(mesh->material);
    // A mesh whose material is not found falls through to the light instead of ending the search.
    if (material) return material->color;
  }
  if (const auto* light = object.getComponent<platform::Light>()) return light->color;
  return std::nullopt;
}

ScriptRunner::Handler colorCheck(ScriptRunner& runner) {
  return [&runner](const Words& a) -> Outcome {
    if (a.size() != 5) return "usage: expect color PATH R G B TOLERANCE";
    double want[4];
    for (size_t i = 0; i < 4; ++i) {
      // a[0] is the path, so the numbers start at a[1]: want[0] to want[2] are the channels and
      // want[3] is the tolerance.
      const auto n = parseNumber(a[i + 1]);
      if (!n) return "expect color needs numbers, found \"" + a[i + 1] + "\"";
      want[i] = *n;
    }
    const platform::SceneObject* object = runner.resolvePath(a[0]);
    if (!object) return "no object at " + a[0];
    const auto color = shownColor(*object, runner.engine());
    if (!color) return "no material or light at " + a[0];
    // Each channel is held to the tolerance on its own: with 0.05, a red of 0.47 meets a wanted
    // 0.5, but one channel off by 0.06 fails the check. Only r, g and b are compared.
    const bool near = std::abs(color->r - want[0]) <= want[3] && std::abs(color->g - want[1]) <= want[3] &&
                      std::abs(color->b - want[2]) <= want[3];
    if (near) return std::nullopt;
    return "expected colour of " + a[0] + " within " + a[4] + " of (" + a[1] + ", " + a[2] + ", " + a[3] +
           "), found (" + formatNumber(color->r) + ", " + formatNumber(color->g) + ", " + formatNumber(color->b) + ")";
  };
}

}  // namespace

void addUiCommands(ScriptRunner& runner) {
  // A pointer press and release at the element's centre; it reaches whatever the hit test finds.
  runner.addCommand("click", false, [&runner](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: click PATH";
    const platform::SceneObject* object = runner.resolvePath(a[0]);
    if (!object) return "no object at " + a[0];
    // The press goes to a point on the screen, not to the element, so without this check a click
    // on a hidden element could land on something else that is there.
    if (!object->isShown()) return "cannot click " + a[0] + ": it is not shown";
    const glm::vec2 centre = platform::screenCenter(*object);
    // Down and Up use the same pointer and the same point, which makes them one click. No frame is
    // run here; a script that needs frames to pass before its next check must ask for them.
    pointerFromOutside(runner.engine(), UiPointerPhase::Down, platform::kMousePointerId, centre);
    pointerFromOutside(runner.engine(), UiPointerPhase::Up, platform::kMousePointerId, centre);
    return std::nullopt;
  });
  runner.addCommand("expect text", true, textCheck(runner, false));
  runner.addCommand("expect text-glob", true, textCheck(runner, true));
  runner.addCommand("expect color", true, colorCheck(runner));
  runner.addCommand("expect interactable", true, [&runner](const Words& a) -> Outcome {
    const auto expected = a.size() == 2 ? parseBool(a[1]) : std::nullopt;
    if (!expected) return "usage: expect interactable PATH true|false";
    const platform::SceneObject* object = runner.resolvePath(a[0]);
    if (!object) return "no object at " + a[0];
    // Looks for the control on the object itself, unlike the text checks, which also search below
    // it.
    const auto* control = object->getComponent<platform::UiSelectable>();
    if (!control) return "no control at " + a[0];
    if (control->interactable() == *expected) return std::nullopt;
    return "expected interactable " + a[0] + " " + a[1] + ", found " + (control->interactable() ? "true" : "false");
  });
}

}  // namespace mz::app
