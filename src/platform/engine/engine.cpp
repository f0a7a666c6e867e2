/*
 * Sets up the platform services, runs each frame over them, and saves the stored state when the
 * run pauses, loses focus or ends. The constructor does what needs neither a store nor a window;
 * init() then opens the store first, because the game services are built on it, and goes on to the
 * renderer, audio, outside services and ads. frame() relies on an init() that returned true, since
 * it uses the renderer and game services without a null check. Queued scene loads, destroyed
 * objects and saved state are settled at the end of a frame, once the picture is drawn.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/engine/game_services_factory.h"
#include "platform/gameservices/embedded_backend.h"
#include "platform/input/sdl_event_pump.h"

namespace mz::platform {
namespace {

// $XDG_PICTURES_DIR, else ~/Pictures; the data folder only where there is no home.
std::filesystem::path picturesFolder(const std::filesystem::path& dataDir) {
  // Only an absolute path counts, so an empty or relative value falls through to the next choice:
  // with XDG_PICTURES_DIR=Pics and HOME=/home/me the result is /home/me/Pictures.
  if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir == '/') return dir;
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / "Pictures";
  return dataDir;
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (options_.seed) random_.setSeed(*options_.seed);
  if (options_.headless) clock_.makeVirtual();
  physics_ = std::make_unique<PhysicsWorld>(world_);
  animation_.attach(world_);
}

Engine::~Engine() {
  shutdown();
  world_.destroyAll();    // components let go of input, audio, drawing and game services before those go
  gameServices_.reset();  // lets a running backend call end before the store goes
}

std::filesystem::path Engine::dataDir() const {
  return options_.dataDir.empty() ? PrefStore::defaultDataDir() : options_.dataDir;
}

bool Engine::init(const std::function<void(PrefStore&, EngineOptions&)>& beforeWindow) {
  if (!openStore(dataDir())) return false;
  // Runs before options_ is read for the backend, renderer and audio, so a window size or services
  // address changed here still takes effect.
  if (beforeWindow) beforeWindow(prefs_, options_);
  // Scripted and headless runs take each result on a fixed frame; a window never waits for one.
  gameServices_ = std::make_unique<gameservices::GameServices>(gameservices::GameServices::Setup{
      makeGameServicesBackend(options_, dataDir()), &prefs_, dataDir() / gameservices::GameServices::kAccountFileName,
      [this] { return std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch()).count(); },
      options_.headless || options_.offscreen});
  RendererOptions renderOptions{options_.headless, options_.offscreen,  options_.width,
                                options_.height,   options_.fullscreen, options_.windowPosition};
  renderer_ = Renderer::create(renderOptions);
  // A failed start leaves audio_, outside_ and ads_ null, so their accessors must not be used
  // after init() returns false.
  if (!renderer_ || !renderer_->ok()) return false;
  renderer_->attach(world_);
  if (renderer_->softwareRasterizer()) renderer_->setQualityLevel(0);  // a stored choice still wins
  // Offscreen runs take pictures, not sound: they record plays like headless ones.
  audio_ = std::make_unique<AudioSystem>(options_.headless || options_.offscreen);
  audio_->attach(world_);
  outside_ = std::make_unique<OutsideServices>(!options_.headless && !options_.offscreen);
  auto house = std::make_unique<HouseAdNetwork>(*this);
  // The plain pointer is taken before the move; ads_ owns the network and houseAds_ only looks at
  // it.
  houseAds_ = house.get();
  ads_ = std::move(house);
  return true;
}

// A folder that cannot be used leaves the game on a store in memory; only another running game
// on the same folder stops this one.
bool Engine::openStore(const std::filesystem::path& dir) {
  // The error-code overload reports failure without throwing; the code is not read, as the outcome
  // of take() below decides whether the folder can be used.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::string problem;
  switch (dataFolderLock_.take(dir, problem)) {
    case DataFolderLock::Outcome::HeldElsewhere:
      logError("Mazeline is already running with the data folder " + dir.string() +
               "; only one copy of the game can use it at a time");
      return false;
    case DataFolderLock::Outcome::Unusable:
      logError("Cannot use the data folder " + dir.string() + " (" + problem +
               "); saved state is kept in memory only and will be lost at exit");
      // Returns true without reaching open() or the freshData clearing below, so the folder's
      // files are left alone.
      prefs_.keepInMemory("the data folder cannot be used");
      return true;
    case DataFolderLock::Outcome::Taken:
      break;
  }
  const std::filesystem::path file = dir / PrefStore::kFileName;
  // Reached only with the lock taken, so the files of another running game are never removed. The
  // account file goes too, and a file that is already missing is no error for the remove.
  if (options_.freshData) {
    PrefStore::removeFiles(file);
    PrefStore::removeFiles(dir / gameservices::EmbeddedBackend::kFileName);
    std::filesystem::remove(dir / gameservices::GameServices::kAccountFileName, error);
  }
  prefs_.open(file);  // on failure it keeps the state in memory and says why
  return true;
}

void Engine::physicsPhase() {
  // A frame may owe no step or several, so code that must run once per frame does not belong in
  // this loop.
  const int steps = time_.takePhysicsSteps();
  for (int i = 0; i < steps; ++i) {
    time_.setInPhysicsStep(true);
    // Repeated before every step, so that objects made during one step can have their start before
    // the next step reaches them.
    world_.runStarts();
    world_.runPhysicsSteps();
    physics_->step(Time::kFixedStep);
    time_.setInPhysicsStep(false);
  }
}

void Engine::pumpPlatformEvents() {
  // Lets reportAppPause() and reportAppFocus() tell the reports raised by this pump, noted with 1,
  // from calls made elsewhere, noted with 0.
  pumping_ = true;
  pumpEvents(input_, [this](const AppEvent& event) {
    switch (event.kind) {
      case AppEvent::Kind::Quit:
        requestQuit();
        break;
      case AppEvent::Kind::Paused:
        reportAppPause(true);
        break;
      case AppEvent::Kind::Resumed:
        reportAppPause(false);
        break;
      case AppEvent::Kind::FocusLost:
        reportAppFocus(false);
        break;
      case AppEvent::Kind::FocusGained:
        reportAppFocus(true);
        break;
      case AppEvent::Kind::Resized:
        renderer_->setScreenSize(event.width, event.height);
        break;
      case AppEvent::Kind::ToggleFullscreen:
        renderer_->toggleFullscreen();
        break;
      case AppEvent::Kind::Screenshot:
        saveScreenshot();
        break;
      case AppEvent::Kind::Exposed:
        renderer_->drawNextFrame();
        break;
    }
  });
  pumping_ = false;
}

void Engine::saveScreenshot() {
  const std::filesystem::path dir = picturesFolder(dataDir());
  std::string stamp = formatLocalTime(clock_.now());
  // Some file systems refuse colons in names; a time such as 12:30:05 becomes 12-30-05.
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  const std::filesystem::path file = dir / ("Mazeline-" + stamp + ".png");
  // Two presses in one second keep the first picture.
  if (renderer_->capturePng(file, ExistingFile::Keep)) logInfo("Screenshot saved to " + file.string());
}

void Engine::frame(double realSeconds) {
  time_.beginFrame(realSeconds);
  // Takes the unscaled time, so slowing or stopping game time does not slow the wall clock.
  clock_.advance(time_.unscaledDeltaTime());
  if (!renderer_->headless()) pumpPlatformEvents();
  if (journal_) journal_->beforeInput();
  input_.beginFrame(time_.unscaledDeltaTime());
  input_.setInsideFrame(true);
  gameServices_->deliver(time_.realTime());
  const glm::ivec2 screen = renderer_->screenSize();
  // Set after the platform events, so a resize from this frame counts before the pointers are
  // matched against the interface.
  ui_.setScreenSize(glm::vec2(screen));
  ui_.routePointers(input_);
  if (ads_) ads_->beginFrame();
  ui_.routeBack(input_);

  physicsPhase();
  // Runs again after physics, because a frame can have no physics step at all, and the last step
  // may have made new objects.
  world_.runStarts();
  world_.runFrameSteps();
  timers_.runDue();
  // Both times are passed so that animations can follow either game time or real time.
  animation_.update(time_.deltaTime(), time_.unscaledDeltaTime());
  world_.runLateFrameSteps();
  if (audio_) audio_->update(time_.unscaledDeltaTime());
  ui_.draw(renderer_->draw2d(), renderer_->font());
  renderer_->renderFrame(world_);
  timers_.runEndOfFrame();

  world_.flushDestroyed();
  input_.setInsideFrame(false);
  // Must come before applyPendingLoad(), which clears the queued scene and would leave
  // pendingName() empty.
  if (journal_ && scenes_.hasPendingLoad()) journal_->beforeSceneLoad(scenes_.pendingName());
  if (scenes_.applyPendingLoad(*this)) {
    // Committed before the signal, so listeners run with the state from the load already saved;
    // what they store themselves is left to the flush below.
    prefs_.commitNow();
    sceneLoaded_.emit();
  }
  prefs_.flush();
}

void Engine::reportAppPause(bool paused) {
  // Noted before the components hear of it, so the report stands ahead of anything they do in
  // answer.
  input_.noteOutside({Input::Event::Kind::AppPause, paused, pumping_ ? 1 : 0});
  world_.dispatchAppPause(paused);
  // Commits after the dispatch, so values that components store in their pause hooks are included.
  prefs_.commitNow();
}

void Engine::reportAppFocus(bool focused) {
  input_.noteOutside({Input::Event::Kind::AppFocus, focused, pumping_ ? 1 : 0});
  world_.dispatchAppFocus(focused);
  // Only losing focus commits, whereas a pause report commits both on pausing and on resuming.
  if (!focused) prefs_.commitNow();
}

void Engine::useAds(std::unique_ptr<AdsSdk> ads) {
  // The assignment destroys the previous network, so houseAds_ has to be cleared with it or it
  // would point at freed memory.
  ads_ = std::move(ads);
  houseAds_ = nullptr;
}

// Also called by the destructor, so an explicit call before exit is followed by a second commit.
void Engine::shutdown() { prefs_.commitNow(); }

}  // namespace mz::platform
