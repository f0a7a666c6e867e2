// Sound sources mixed on one device, or recorded by the headless backend.
// (Owned by the audio module; the engine creates it and calls update() once per frame.)
#pragma once

namespace mz::platform {

class AudioSystem {
 public:
  explicit AudioSystem(bool headless);
  ~AudioSystem();
  void update();

 private:
  bool headless_;
};

}  // namespace mz::platform
