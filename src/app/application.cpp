#include "app/application.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ads/ad_ids.h"
#include "app/attract_mode.h"
#include "app/frame_bench.h"
#include "app/journal_player.h"
#include "app/replay_run.h"
#include "app/run_recording.h"
#include "app/saving_notice.h"
#include "app/script_runner.h"
#ifdef __EMSCRIPTEN__
#include "app/web_loop.h"
#endif
#include "app/window_frames.h"
#include "app/window_memory.h"
#include "platform/ads/ads_sdk.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/outside/share_sheet.h"
#include "platform/store/pref_store.h"
#include "scenes/build_list.h"
#include "state/on_first_start.h"
#include "state/pref_keys.h"

namespace mz::app {
namespace {

constexpr double kVirtualFrameSeconds = 1.0 / 60.0;
constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;
constexpr int kBenchFrames = 600;

// $MAZELINE_ASSET_DIR, else share/mazeline beside the installed program's bin/ (whatever the
// prefix), else the source tree's assets/ that a program in the build folder was built from.
std::filesystem::path assetDir() {
  if (const char* dir = std::getenv("MAZELINE_ASSET_DIR"); dir && *dir) return dir;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "mazeline";
    if (std::filesystem::is_regular_file(installed / "levels.json", error)) return installed;
  }
  return MZ_ASSET_DIR;
}

std::optional<std::string> readScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  text.resize(kMaxScriptBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) return std::nullopt;
  return text;
}

#ifndef __EMSCRIPTEN__  // the browser's loop: app/web_loop.h
// Real frames in a window, until the player quits.
void runInteractive(platform::Engine& engine, RunRecording* recording) {
  WindowFrames frames(engine);
  while (!engine.quitRequested()) {
    frames.run(recording);
    frames.waitForNext(!engine.input().untouched());
  }
  // Closing the game on the desktop is leaving it, as a phone going to the background is: the
  // components hear the focus loss and the pause (the reminder is scheduled, a level pauses).
  if (recording) recording->stop();
  if (const auto placement = engine.renderer().windowPlacement()) rememberWindow(engine.prefs(), *placement);
  engine.reportAppFocus(false);
  engine.reportAppPause(true);
}
#endif

int runScript(platform::Engine& engine, const std::filesystem::path& file, RunRecording* recording) {
  const std::optional<std::string> text = readScript(file);
  if (!text) {
    std::fprintf(stdout, "FAIL line 0: cannot read the script %s\n0 passed, 1 failed\n", file.string().c_str());
    return 1;
  }
  ScriptRunner runner(engine, [&engine, recording](int frames, double frameSeconds) {
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
      engine.frame(frameSeconds);
      if (recording) recording->afterFrame();
    }
  });
  return runner.run(*text, stdout);
}

int runFrameBench(platform::Engine& engine, const CommandLine& options) {
  const std::optional<int> quality =
      qualityLevelNamed(engine.renderer(), options.quality.empty() ? "Medium" : options.quality);
  if (!quality) {
    platform::logError("No quality level " + options.quality);
    return 2;
  }
  engine.renderer().setQualityLevel(*quality);
  const FrameBenchOutcome outcome = measureFrameAgainstFloor(engine, options.frames.value_or(kBenchFrames));
  if (!outcome.figures) {
    platform::logError(outcome.problem);
    return 1;
  }
  std::printf("%s\n", frameBenchLine(*outcome.figures).c_str());
  return 0;
}

int playReplayIn(const platform::EngineOptions& engineOptions, const Journal& journal) {
  platform::Engine engine(engineOptions);
  if (!engine.init([&journal](platform::PrefStore& prefs, platform::EngineOptions&) {
        writeSavedState(prefs, journal.start);
      })) {
    return 1;
  }
  const std::filesystem::path assets = assetDir();
  ads::setAdIds(ads::loadAdIds(assets / "ads.json", engineOptions.dataDir / "ads.json"));
  if (!scenes::registerBuildList(engine, assets)) return 1;
  const int exitCode = playReplay(engine, journal, !engineOptions.headless, stdout);
  engine.shutdown();
  return exitCode;
}

int runReplay(const CommandLine& options, platform::EngineOptions engineOptions) {
  const JournalRead read = loadReplay(options.replay, MZ_VERSION);
  if (!read.journal) {
    std::fprintf(stderr, "mazeline: cannot replay %s: %s\n", options.replay.string().c_str(), read.problem.c_str());
    return 2;
  }
  // A replay plays on a store of its own, filled with the saved state the run read; one folder
  // per process, so that replays can run side by side.
  engineOptions.dataDir = platform::cacheFolder() / ("replay-" + std::to_string(::getpid()));
  engineOptions.freshData = true;
  const int exitCode = playReplayIn(engineOptions, *read.journal);
  std::error_code ignored;
  std::filesystem::remove_all(engineOptions.dataDir, ignored);
  return exitCode;
}

// The player's own data folder, read but for the report itself.
int runBugReport(platform::EngineOptions engineOptions, const LogTail& log) {
  engineOptions.headless = true;
  engineOptions.offscreen = false;
  platform::Engine engine(engineOptions);
  if (!engine.init()) return 1;
  const std::filesystem::path dataDir =
      engineOptions.dataDir.empty() ? platform::PrefStore::defaultDataDir() : engineOptions.dataDir;
  RunRecording recording(engine, dataDir, MZ_VERSION, log);
  const std::optional<std::filesystem::path> file = recording.writeReport();
  if (!file) return 1;
  std::printf("Bug report saved to %s\n", file->string().c_str());
  return 0;
}

}  // namespace

int runApplication(const CommandLine& options) {
  platform::setLogLevel(options.logLevel);
  // From the first line on, for a bug report; on the heap as the engine is (the browser's loop).
  const auto logTailOwner = std::make_unique<const LogTail>();
  const LogTail& logTail = *logTailOwner;
  platform::EngineOptions engineOptions = options.engine;
  engineOptions.devTools = options.dev;
  if (!options.replay.empty()) return runReplay(options, engineOptions);
  if (options.bugReport) return runBugReport(engineOptions, logTail);
  const bool benchmark = !options.benchFrameLevel.empty();
  if (benchmark) {
    engineOptions.headless = false;
    engineOptions.offscreen = true;
    engineOptions.width = 1280;
    engineOptions.height = 720;
  }
  const bool scripted = options.autoplay || !options.script.empty() || benchmark;
  if (scripted && engineOptions.dataDir.empty()) {
    // What a pilot or a scenario does to coins and levels must never reach the player's own store.
    engineOptions.dataDir = platform::cacheFolder() / (options.autoplay ? "attract" : benchmark ? "bench" : "script");
    engineOptions.freshData = true;
  }
  // On the heap: in the browser the frame loop goes on after this function's stack is reused.
  const auto owner = std::make_unique<platform::Engine>(engineOptions);
  platform::Engine& engine = *owner;
  // Scripts and the attract mode draw at the size they ask for; a player's window opens as it closed.
  const auto recall = [&options](const platform::PrefStore& prefs, platform::EngineOptions& o) {
    recallWindow(prefs, options, o);
  };
  if (!engine.init(scripted || options.frames ? nullptr : std::function(recall))) return 1;
  // The first thing done with the store, before any scene builder or component reads a key.
  state::OnFirstStart::writeValues(engine.prefs());
  addSavingNotice(engine);
  const std::filesystem::path assets = assetDir();
  platform::logInfo("Game data from " + assets.string());
  const std::filesystem::path dataDir =
      engineOptions.dataDir.empty() ? platform::PrefStore::defaultDataDir() : engineOptions.dataDir;
  ads::setAdIds(ads::loadAdIds(assets / "ads.json", dataDir / "ads.json"));
  engine.ads().setSwitchedOff(options.noAds || engine.prefs().getInt(state::kAdsSwitchedOff) == 1);
  if (!scenes::registerBuildList(engine, assets)) return 1;
  std::unique_ptr<RunRecording> recording;  // on the heap as the engine is
  if (!benchmark) recording = std::make_unique<RunRecording>(engine, dataDir, MZ_VERSION, logTail);
  if (!engine.scenes().load(benchmark ? options.benchFrameLevel : options.scene)) return 2;
  if (recording) recording->beforeFirstLoad(engine.scenes().pendingName());
  engine.scenes().applyPendingLoad(engine);
  if (recording) recording->afterLoad();
  RunRecording* recorder = recording.get();

  int exitCode = 0;
  if (benchmark) {
    exitCode = runFrameBench(engine, options);
  } else if (!options.script.empty()) {
    exitCode = runScript(engine, options.script, recorder);
  } else if (options.autoplay) {
    exitCode = runAttractMode(engine, stdout);
  } else if (options.frames) {
    for (int i = 0; i < *options.frames && !engine.quitRequested(); ++i) {
      engine.frame(kVirtualFrameSeconds);
      if (recorder) recorder->afterFrame();
    }
  } else if (options.engine.headless) {
    platform::logError("Headless runs need --frames N, --script FILE or --autoplay");
    exitCode = 2;
  } else {
    runInteractive(engine, recorder);
  }
  if (recording) recording->stop();
  engine.shutdown();
  return exitCode;
}

}  // namespace mz::app
