// The engine: owns every platform service and runs one frame in a fixed order.
//
// Frame order: platform events and pointer routing -> ad events of earlier frames -> physics steps (fixed 0.02 s of
// game time each, trigger reports after each) -> frame steps -> timed steps that fell due -> animation -> late frame
// steps -> audio -> drawing -> end-of-frame steps -> destroyed objects freed -> a queued scene load -> the saved-state
// flush.
#pragma once

#include <functional>
#include <memory>

#include "platform/ads/house_ad_network.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/core/signal.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/wall_clock.h"
#include "platform/core/world.h"
#include "platform/engine/engine_options.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/scene_manager.h"
#include "platform/gameservices/game_services.h"
#include "platform/input/input.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_system.h"

namespace mz::platform {

// Where a run's journal is kept or played: called at the two points of a frame that set a run.
class FrameJournal {
 public:
  // Every frame, after the platform's events and before the input applies them: what came from
  // outside since the last frame is complete here.
  virtual void beforeInput() = 0;
  // At the end of a frame that loads a scene, before the old one goes: the scene `next` follows.
  virtual void beforeSceneLoad(std::string_view next) = 0;

 protected:
  ~FrameJournal() = default;
};

class Engine final : public EngineServices {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Opens the store and creates the window, renderer, audio and outside services. False with a
  // clear log line. A data folder that cannot be used is no reason to stop: the store then lives
  // in memory. `beforeWindow` may change the options from the saved state (the remembered window)
  // once the store is open and before the window opens; a replay fills the store there, before
  // the game services read their local copy.
  bool init(const std::function<void(PrefStore&, EngineOptions&)>& beforeWindow = {});

  const EngineOptions& options() const override { return options_; }
  World& world() override { return world_; }
  Time& time() override { return time_; }
  TimerQueue& timers() override { return timers_; }
  SceneManager& scenes() override { return scenes_; }
  PrefStore& prefs() override { return prefs_; }
  Input& input() override { return input_; }
  PhysicsWorld& physics() override { return *physics_; }
  Renderer& renderer() override { return *renderer_; }
  AudioSystem& audio() override { return *audio_; }
  AnimationSystem& animation() override { return animation_; }
  UiSystem& ui() override { return ui_; }
  WallClock& clock() override { return clock_; }
  Random& random() override { return random_; }
  OutsideServices& outside() override { return *outside_; }
  AdsSdk& ads() override { return *ads_; }
  // The house-ad network, or null while a test's double stands in.
  HouseAdNetwork* houseAds() { return houseAds_; }
  // A test's double of the advertising layer in place of the house-ad network, before any scene
  // holds an ad.
  void useAds(std::unique_ptr<AdsSdk> ads);
  gameservices::GameServices& gameServices() override { return *gameServices_; }

  // Runs one frame of `realSeconds` (clamped to Time::kMaxFrameTime).
  void frame(double realSeconds);

  // Platform lifecycle reports: the components hear them, and the store commits at once.
  void reportAppPause(bool paused);
  void reportAppFocus(bool focused);

  void requestQuit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Commits everything; called before the program exits.
  void shutdown();

  Signal<>& sceneLoaded() override { return sceneLoaded_; }
  // At most one: a recorder, or the player of a journal.
  void setJournal(FrameJournal* journal) { journal_ = journal; }

 private:
  bool openStore(const std::filesystem::path& dir);
  std::filesystem::path dataDir() const;
  void physicsPhase();
  void pumpPlatformEvents();
  void saveScreenshot();

  EngineOptions options_;
  Time time_;
  TimerQueue timers_{time_};
  World world_{this, &timers_};
  SceneManager scenes_;
  DataFolderLock dataFolderLock_;  // declared before the store, so it is let go after the last commit
  PrefStore prefs_;
  Input input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<OutsideServices> outside_;
  std::unique_ptr<gameservices::GameServices> gameServices_;  // after the store it writes to
  AnimationSystem animation_;
  UiSystem ui_{world_};
  WallClock clock_;
  Random random_;
  Signal<> sceneLoaded_;
  // Last, so that it goes first and its overlay leaves a world that still stands.
  std::unique_ptr<AdsSdk> ads_;
  HouseAdNetwork* houseAds_ = nullptr;
  bool quitRequested_ = false;
  bool pumping_ = false;  // the platform's reports come inside a frame
  FrameJournal* journal_ = nullptr;
};

}  // namespace mz::platform
