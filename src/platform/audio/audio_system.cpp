#include "platform/audio/audio_system.h"

namespace mz::platform {

AudioSystem::AudioSystem(bool headless) : headless_(headless) {}
AudioSystem::~AudioSystem() = default;
void AudioSystem::update() {}

}  // namespace mz::platform
