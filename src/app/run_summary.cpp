/*
 * Sums up the state of a run as a JournalEnd. runHash() chains fnv1a over the character's position
 * and the stored values, each step starting from the hash before it, so the order counts. A change
 * to what is hashed, or in what order, makes earlier recorded hashes differ from replayed ones.
 */
#include "app/run_summary.h"

#include <bit>

#include "level/end_trigger.h"
#include "level/time_display.h"
#include "platform/engine/engine.h"
#include "player/character_controller_third_person.h"

namespace mz::app {
namespace {

uint64_t hashValue(uint64_t hash, uint32_t value) {
  // Shifts put the lowest byte first on every machine: 0x01020304 is hashed as 04 03 02 01.
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return fnv1a(bytes, hash);
}

uint64_t hashText(uint64_t hash, const std::string& text) {
  // The length marks where the text ends; without it `ab` then `c` would feed the same bytes as
  // `a` then `bc`.
  hash = hashValue(hash, static_cast<uint32_t>(text.size()));
  return fnv1a({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, hash);
}

}  // namespace

uint64_t runHash(platform::Engine& engine) {
  uint64_t hash = fnv1a({});
  if (const auto* character = engine.world().findComponent<player::CharacterControllerThirdPerson>()) {
    const glm::vec3 at = character->object().worldPosition();
    // The exact bits are hashed, without rounding, so even the smallest difference in position
    // counts.
    for (int i = 0; i < 3; ++i) hash = hashValue(hash, std::bit_cast<uint32_t>(at[i]));
  }
  for (const auto& [key, value] : engine.prefs().values()) {
    hash = hashText(hash, key);
    hash = hashValue(hash, static_cast<uint32_t>(value.kind));
    if (value.kind == platform::PrefKind::Int) hash = hashValue(hash, static_cast<uint32_t>(value.intValue));
    if (value.kind == platform::PrefKind::Float) hash = hashValue(hash, std::bit_cast<uint32_t>(value.floatValue));
    if (value.kind == platform::PrefKind::Text) hash = hashText(hash, value.text);
  }
  return hash;
}

JournalEnd runEnd(platform::Engine& engine, JournalEnd::Reason reason) {
  JournalEnd end;
  end.reason = reason;
  end.hash = runHash(engine);
  // Without an exit in the scene only the reason and the hash are set.
  if (const auto* exit = engine.world().findComponent<level::EndTrigger>()) {
    const platform::SceneObject* panel = exit->LevelCompletePannel.get();
    end.completed = panel && panel->isShown();
    if (const level::TimeDisplay* clock = exit->TimeDisplay.get()) {
      end.seconds = clock->minutes * 60.0f + clock->seconds;
      end.stars = clock->ThisLevelStar;
    }
    // Must follow the clock's part: in a completed level the exit's star count replaces the
    // clock's.
    if (end.completed) end.stars = exit->ThisLevelStar;
  }
  return end;
}

}  // namespace mz::app
