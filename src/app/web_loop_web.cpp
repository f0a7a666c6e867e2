#include <emscripten.h>

#include "app/run_recording.h"
#include "app/web_loop.h"
#include "platform/core/log.h"

namespace mz::app {
namespace {

constexpr double kSecondsBetweenCopies = 2.0;

struct WebLoop {
  platform::Engine* engine = nullptr;
  RunRecording* recording = nullptr;
  double lastFrame = 0.0;
  double lastCopy = -kSecondsBetweenCopies;
  uint64_t copiedWrites = 0;
  uint64_t frames = 0;
  bool hidden = false;
};
WebLoop gLoop;

// One copy at a time; a copy asked for during one runs when it is done (web/pre.js).
void copyToLastingStorage() {
  gLoop.copiedWrites = gLoop.engine->prefs().fileWrites();
  EM_ASM(Module.mzSyncStore(););
}

void frame() {
  const double now = emscripten_get_now() / 1000.0;
  gLoop.engine->frame(now - gLoop.lastFrame);
  if (gLoop.recording) gLoop.recording->afterFrame();
  gLoop.lastFrame = now;
  if (gLoop.frames++ == 0) EM_ASM(performance.mark("mazeline-first-frame"););
  if (gLoop.engine->prefs().fileWrites() != gLoop.copiedWrites && now - gLoop.lastCopy >= kSecondsBetweenCopies) {
    gLoop.lastCopy = now;
    copyToLastingStorage();
  }
}

}  // namespace

platform::Engine* runningEngine() { return gLoop.engine; }

uint64_t framesRun() { return gLoop.frames; }

void runInteractive(platform::Engine& engine, RunRecording* recording) {
  gLoop.engine = &engine;
  gLoop.recording = recording;
  gLoop.lastFrame = emscripten_get_now() / 1000.0;
  engine.renderer().setKeepUnchangedFrames(true);
  emscripten_set_main_loop(frame, 0, 1);
}

}  // namespace mz::app

// The page was hidden (another tab, the phone's home screen) or closed, or shown again; the
// browser stops the frames while it is hidden, so the game hears it here, at once.
extern "C" EMSCRIPTEN_KEEPALIVE void mzPageHidden(int hidden) {
  using mz::app::gLoop;
  if (!gLoop.engine || gLoop.hidden == (hidden != 0)) return;
  gLoop.hidden = hidden != 0;
  if (gLoop.hidden) {
    gLoop.engine->reportAppFocus(false);
    gLoop.engine->reportAppPause(true);
    mz::app::copyToLastingStorage();
  } else {
    gLoop.engine->reportAppPause(false);
    gLoop.engine->reportAppFocus(true);
  }
}
