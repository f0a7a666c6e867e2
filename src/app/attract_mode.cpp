/*
 * Plays one level by the autopilot from start to exit and prints the result. AttractRun supplies
 * the frame step that the start, the pilot and the closing wait share, so pacing and the timed
 * screenshot work the same in all three. startLevel must come first, since it loads a level if
 * needed and sets the game time the running shot is measured from. A run the pilot cannot finish
 * prints its problem and returns 1.
 */
#include "app/attract_mode.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/level_autopilot.h"
#include "app/window_frames.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mz::app {

namespace {

constexpr double kVirtualFrameSeconds = 1.0 / 60.0;
constexpr double kMaxRunSeconds = 600.0;  // of game time: the largest level with room to spare
constexpr double kRevealSeconds = 3.0;    // the level-complete panel's stars take 2.35 s
constexpr double kRunningShotSeconds = 3.0;
constexpr const char* kFallbackLevel = "Level_1";

class AttractRun {
 public:
  explicit AttractRun(platform::Engine& engine) : engine_(engine) {
    // Window pacing exists only for a real window; its absence is what makes frame() use virtual
    // time.
    if (!engine.options().headless && !engine.options().offscreen) window_.emplace(engine);
  }

  // One frame: virtual time when headless or offscreen; in a window, paced to the display as the
  // game is, with the pilot acting all the while.
  void frame() {
    if (window_) {
      window_->run(nullptr);
      window_->waitForNext(true);
    } else {
      engine_.frame(kVirtualFrameSeconds);
    }
    // Measured in game time from the level's start and taken once: at 1/60 s a frame and normal
    // time scale, 3 s is about 180 frames.
    if (!runningShot_ && engine_.time().gameTime() - startGameTime_ >= kRunningShotSeconds) {
      runningShot_ = true;
      screenshot("running");
    }
  }

  void startLevel() {
    // Index 0, or none active, does not count as a level, so the fallback is loaded; a level that
    // is already active is kept.
    if (engine_.scenes().activeIndex() < 1) engine_.scenes().load(kFallbackLevel);
    frame();
    frame();  // built at the end of the first, started in the second
    startGameTime_ = engine_.time().gameTime();
    screenshot("start");
  }

  void screenshot(const char* moment) {
    // Screenshots are for offscreen runs only, so in a window or headless the list stays empty and
    // no screenshot line is printed.
    if (!engine_.options().offscreen) return;
    std::filesystem::path dir =
        engine_.options().dataDir.empty() ? platform::PrefStore::defaultDataDir() : engine_.options().dataDir;
    dir /= "autoplay";
    std::error_code error;
    // The error is not examined here: if the folder cannot be made, the capture below fails and
    // logs the warning.
    std::filesystem::create_directories(dir, error);
    // For example Level_1_start.png; a later run of the same level replaces it.
    const std::filesystem::path file = dir / (engine_.scenes().activeName() + "_" + moment + ".png");
    if (engine_.renderer().capturePng(file, platform::ExistingFile::Replace)) {
      shots_.push_back(file.string());
    } else {
      platform::logWarning("autoplay: could not write " + file.string());
    }
  }

  const std::vector<std::string>& shots() const { return shots_; }

 private:
  platform::Engine& engine_;
  std::optional<WindowFrames> window_;
  double startGameTime_ = 0.0;
  bool runningShot_ = false;
  std::vector<std::string> shots_;
};

void printRun(std::FILE* out, const LevelRun& run) {
  // Four stars means the usual three plus the bonus one, so the count prints as 4 with this note
  // after it.
  const char* bonus = run.stars == 4 ? " (three and the bonus star)" : "";
  std::fprintf(out, "autoplay: %s finished in %s along a route of %d cells, %d stars%s, +%d coins, balance %d\n",
               run.scene.c_str(), runTimeText(run.seconds).c_str(), run.routeSteps, run.stars, bonus, run.coins,
               run.balance);
}

}  // namespace

int runAttractMode(platform::Engine& engine, std::FILE* out) {
  AttractRun attract(engine);
  attract.startLevel();
  // The pilot gets the same frame step, so the running shot can be taken while it plays.
  const AutopilotOutcome outcome = pilotToExit(engine, kMaxRunSeconds, [&attract] { attract.frame(); });
  if (!outcome.run) {
    std::fprintf(out, "autoplay: %s\n", outcome.problem.c_str());
    return 1;
  }
  // Frames go on after the exit so that the panel's stars have come in before the last shot: 3.0 s
  // against their 2.35 s. Quitting ends the wait early.
  const auto until = engine.time().realTime() + kRevealSeconds;
  while (engine.time().realTime() < until && !engine.quitRequested()) attract.frame();
  attract.screenshot("complete");

  printRun(out, *outcome.run);
  if (!attract.shots().empty()) {
    std::fprintf(out, "autoplay: screenshots:");
    for (const std::string& shot : attract.shots()) std::fprintf(out, " %s", shot.c_str());
    std::fprintf(out, "\n");
  }
  return 0;
}

}  // namespace mz::app
