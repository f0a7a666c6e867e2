// What the page's smoke test asks the running game, from the browser's console: the scene, the
// frames run, where an interface element is, where an object stands, a saved number. Read-only: it changes nothing.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/web_loop.h"
#include "platform/ui/ui_query.h"

namespace {

std::string answer(std::string_view query) {
  mz::platform::Engine* engine = mz::app::runningEngine();
  if (!engine) return "starting";
  std::istringstream words{std::string(query)};
  std::string what, name;
  words >> what >> name;
  std::ostringstream out;
  if (what == "scene") return engine->scenes().activeName();
  if (what == "frames") return std::to_string(mz::app::framesRun());
  if (what == "pref") return std::to_string(engine->prefs().getInt(name));
  const mz::platform::SceneObject* object = engine->world().find(name);
  if (!object) return "none";
  if (what == "element") {
    // Window pixels, origin at the bottom left, and the window's height to turn them over.
    const glm::vec2 centre = mz::platform::screenCenter(*object);
    out << (object->isShown() ? "shown " : "hidden ") << centre.x << ' ' << centre.y << ' '
        << engine->renderer().screenSize().y;
  } else if (what == "position") {
    const glm::vec3 at = object->worldPosition();
    out << at.x << ' ' << at.y << ' ' << at.z;
  }
  return out.str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* mzProbe(const char* query) {
  static std::string last;
  last = answer(query ? query : "");
  return last.c_str();
}
