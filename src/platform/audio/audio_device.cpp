/*
 * Opens SDL's default playback device and lets SDL pull sound through fill(), which hands each
 * block to the mixer. open() starts the subsystem, then the device, then playback; the destructor
 * undoes what succeeded. lock() and unlock() keep the callback out while the main thread changes
 * the mixer, and do nothing without a device.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace mz::platform {

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning(std::string("No audio (") + SDL_GetError() + "); the game carries on without sound");
    return false;
  }
  // Set before the device is tried, so the destructor still shuts the subsystem down when opening
  // the device fails.
  subsystem_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;  // about 21 ms a block
  wanted.callback = &AudioDevice::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts if the hardware wants another format; we always mix 48 kHz float stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    logWarning(std::string("No audio device (") + SDL_GetError() + "); the game carries on without sound");
    return false;
  }
  // SDL opens devices paused; fill() is not called before this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::lock() {
  if (device_) SDL_LockAudioDevice(device_);
}

void AudioDevice::unlock() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioDevice::fill(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
  device->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace mz::platform
