/*
 * Keeps voices in a table of reusable slots and adds the playing ones into a stereo block.
 * start(), stop() and the setters only change a voice's state; mix() acts on it block by block, or
 * advance() does when nothing is heard. find() checks an id's generation, so calls with the id of
 * a released voice do nothing.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace mz::platform {
namespace {

float cleanVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

VoiceId Mixer::createVoice() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(voices_.size());
    voices_.emplace_back();
  }
  Voice& v = voices_[index];
  v.used = true;
  return {index, v.generation};
}

Mixer::Voice* Mixer::find(VoiceId id) {
  if (!id || id.index >= voices_.size()) return nullptr;
  Voice& v = voices_[id.index];
  return v.used && v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

void Mixer::releaseVoice(VoiceId id) {
  Voice* v = find(id);
  if (!v) return;
  // Raising the generation makes old ids stale: a slot handed out as index 3, generation 1 comes
  // back as index 3, generation 2.
  const uint32_t next = v->generation + 1;
  *v = Voice{};
  v->generation = next;
  free_.push_back(id.index);
}

void Mixer::start(VoiceId id, const AudioClip* clip, float volume, bool loop) {
  Voice* v = find(id);
  if (!v) return;
  v->clip = clip;
  v->position = 0;
  // The gain starts at the target, so a new sound does not glide up from the voice's previous
  // level.
  v->volume = v->gain = cleanVolume(volume);
  v->loop = loop;
  v->playing = clip != nullptr;
  v->stopping = false;
}

void Mixer::stop(VoiceId id) {
  if (Voice* v = find(id); v && v->playing) v->stopping = true;
}

void Mixer::setVolume(VoiceId id, float volume) {
  if (Voice* v = find(id)) v->volume = cleanVolume(volume);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  if (Voice* v = find(id)) v->loop = loop;
}

bool Mixer::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
  return v && v->playing && !v->stopping;
}

void Mixer::mixVoice(Voice& v, float* out, size_t frames) {
  const auto finish = [&v] {
    v.playing = v.stopping = false;
    v.position = 0;
  };
  const size_t length = v.clip->frames();
  if (length == 0) {
    if (!v.loop || v.stopping) finish();  // a looping voice waits for its clip's samples
    return;
  }
  const float target = v.stopping ? 0.0f : v.volume;
  // The gain moves in a straight line to its target over the block. Stopping at gain 0.8 with 1024
  // frames changes it by about -0.00078 a frame, down to silence. mix() returns early on zero
  // frames, which keeps this division valid.
  const float step = (target - v.gain) / static_cast<float>(frames);
  const float* data = v.clip->samples.data();
  const size_t channels = static_cast<size_t>(v.clip->channels);
  float gain = v.gain;
  for (size_t i = 0; i < frames; ++i) {
    gain += step;
    const float* frame = data + v.position * channels;
    const float left = frame[0];
    const float right = channels > 1 ? frame[1] : left;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    if (++v.position >= length) {
      if (!v.loop) return finish();
      v.position = 0;
    }
  }
  v.gain = target;
  if (v.stopping) finish();
}

void Mixer::mix(float* out, size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  if (frames == 0) return;
  for (Voice& v : voices_) {
    if (v.used && v.playing) mixVoice(v, out, frames);
  }
  for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(size_t frames) {
  for (Voice& v : voices_) {
    if (!v.used || !v.playing) continue;
    v.gain = v.volume;
    const size_t length = v.clip->frames();
    // Nothing is heard here, so a stopping voice ends without a fade. A looping voice wraps:
    // position 900 plus 200 frames in a clip of 1000 gives 100. With an empty clip it stays
    // playing and waits.
    if (v.stopping || (!v.loop && v.position + frames >= length)) {
      v.playing = v.stopping = false;
      v.position = 0;
    } else if (length > 0) {
      v.position = (v.position + frames) % length;
    }
  }
}

}  // namespace mz::platform
