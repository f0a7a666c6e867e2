// The SDL audio device that pulls mixed sound from the mixer on SDL's audio thread. The only file
// of the audio module that sees SDL.
#pragma once

#include <cstdint>

namespace mz::platform {

class Mixer;

class AudioDevice {
 public:
  explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // 48 kHz float stereo; false (with the reason logged) when there is no usable device.
  bool open();
  bool isOpen() const { return device_ != 0; }
  // Held around every change to the mixer from the main thread.
  void lock();
  void unlock();

 private:
  static void fill(void* self, uint8_t* stream, int bytes);

  Mixer& mixer_;
  uint32_t device_ = 0;
  bool subsystem_ = false;
};

}  // namespace mz::platform
