// The engine's services as components reach them (Component::engine()), declared only: a
// component includes this and the headers of the services it uses, never the whole engine, so a
// change to one service recompiles only its users. The program drives the engine itself
// (platform/engine/engine.h).
#pragma once

namespace mz::gameservices {
class GameServices;
}

namespace mz::platform {

class AdsSdk;
class AnimationSystem;
class AudioSystem;
class Input;
class OutsideServices;
class PhysicsWorld;
class PrefStore;
class Random;
class Renderer;
class SceneManager;
class Time;
class TimerQueue;
class UiSystem;
class WallClock;
class World;
struct EngineOptions;
template <class... Args>
class Signal;

class EngineServices {
 public:
  virtual const EngineOptions& options() const = 0;
  virtual World& world() = 0;
  virtual Time& time() = 0;
  virtual TimerQueue& timers() = 0;
  virtual SceneManager& scenes() = 0;
  virtual PrefStore& prefs() = 0;
  virtual Input& input() = 0;
  virtual PhysicsWorld& physics() = 0;
  virtual Renderer& renderer() = 0;
  virtual AudioSystem& audio() = 0;
  virtual AnimationSystem& animation() = 0;
  virtual UiSystem& ui() = 0;
  virtual WallClock& clock() = 0;
  virtual Random& random() = 0;
  // The share sheet, web pages and local notifications: the desktop's in a window, records in
  // headless and offscreen runs.
  virtual OutsideServices& outside() = 0;
  // The advertising layer: the house-ad network, or a test's double.
  virtual AdsSdk& ads() = 0;
  // Sign-in, cloud save and leaderboards; the embedded local profile unless told otherwise.
  virtual gameservices::GameServices& gameServices() = 0;

  // The program ends after the current frame.
  virtual void requestQuit() = 0;
  // Raised after a scene was built at the end of a frame.
  virtual Signal<>& sceneLoaded() = 0;

 protected:
  ~EngineServices() = default;
};

}  // namespace mz::platform
