/*
 * Copies a fixed list of saved numbers between the local preferences and the game service's cloud
 * variables, and sends level times to one leaderboard per level. Saving and loading walk the same
 * key list, so a key added there travels both ways. One component does this work and survives
 * scene changes: a later one finds it among the surviving roots and destroys its own object.
 * Buttons and other callers reach the methods through the action names bound here.
 */
#include "cloud/cloud_ones_services.h"

#include <string>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/engine/engine_services.h"
#include "platform/gameservices/game_services.h"
#include "platform/gameservices/records/leaderboards.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::cloud {

using platform::SceneObject;
using platform::World;

namespace {

// Looks only below roots marked as surviving, so an instance that has not been marked yet is not
// found. A caller passes itself as the exception to ask whether there is another.
CloudOnesServices* survivingInstance(const World& world, const CloudOnesServices* except) {
  for (SceneObject* root : world.roots()) {
    if (!world.isSurviving(*root)) continue;
    auto* found = root->findComponentInChildren<CloudOnesServices>();
    if (found && found != except) return found;
  }
  return nullptr;
}

std::vector<std::string> defaultLeaderboardIds() {
  std::vector<std::string> ids;
  for (int level = 1; level <= state::kLevelCount; ++level) ids.push_back(gameservices::boardName(level));
  return ids;
}

}  // namespace

// Built once, on the first call. The list holds views, not copies, so the text behind each key has
// to last as long as the program.
const std::vector<std::string_view>& mirroredKeys() {
  static const std::vector<std::string_view> kKeys = [] {
    std::vector<std::string_view> keys{state::kTotalCoins, state::kTotalOneUseHints, state::kTotalLCHints,
                                       state::kTotalEnergyStars};
    for (int n = 1; n <= state::kClothCount; ++n) keys.push_back(state::clothBoughtKey(n));
    for (int n = 1; n <= state::kSpecksCount; ++n) keys.push_back(state::specksBoughtKey(n));
    for (int n = 1; n <= state::kLevelCount; ++n) keys.push_back(state::levelPlayedBeforeKey(n));
    return keys;
  }();
  return kKeys;
}

CloudOnesServices* CloudOnesServices::instance(const World& world) { return survivingInstance(world, nullptr); }

void CloudOnesServices::onCreate() {
  // Ids already set are kept; the defaults only fill an empty list.
  if (LeaderboardIds.empty()) LeaderboardIds = defaultLeaderboardIds();
  // The exception matters: ensureCloudOnesServices() may mark this object as surviving before this
  // step runs, and without it the component would find itself and destroy its own object.
  if (survivingInstance(world(), this)) {
    world().destroy(object());
    return;
  }
  world().setSurviving(object(), true);
}

void CloudOnesServices::onStart() { engine().gameServices().initialise(true, true, true); }

void CloudOnesServices::SaveDataToCloud() {
  platform::logDebug("CloudOnesServices: SaveDataToCloud");
  gameservices::GameServices& services = engine().gameServices();
  platform::PrefStore& prefs = engine().prefs();
  services.setCloudVariable(state::kGamePlayedBefore, 1);
  prefs.setInt(state::kGamePlayedBefore, 1);
  // The upload comes after this loop so that it follows every variable set here.
  for (std::string_view key : mirroredKeys()) services.setCloudVariable(key, prefs.getInt(key));
  services.upload();
}

// Reads the variables the service holds at this moment and starts no download itself. Local values
// are replaced, not merged: 50 locally and 20 in the cloud ends as 20.
void CloudOnesServices::LoadDataFromCloud() {
  const gameservices::GameServices& services = engine().gameServices();
  platform::PrefStore& prefs = engine().prefs();
  prefs.setInt(state::kGamePlayedBefore, services.getCloudVariable(state::kGamePlayedBefore));
  for (std::string_view key : mirroredKeys()) prefs.setInt(key, services.getCloudVariable(key));
}

void CloudOnesServices::LeaderBoardSelector(int level, int seconds) {
  if (level < 1 || level > state::kLevelCount) return;
  platform::logDebug("CloudOnesServices: LeaderBoardSelector level " + std::to_string(level) + " seconds " +
                     std::to_string(seconds));
  SubmitScoreToLeaderboard(level, seconds);
}

void CloudOnesServices::SubmitScoreToLeaderboard(int level, int seconds) {
  // Checked against the list itself, whose length can differ from the level count when the ids
  // were set beforehand. Level 1 uses entry 0.
  if (level < 1 || level > static_cast<int>(LeaderboardIds.size())) return;
  engine().gameServices().submitScore(LeaderboardIds[level - 1], seconds);
}

// The actions capture this component, so they must not be called once it is gone. Each level's
// action has its own copy of the level number, and the seconds lose their fraction: 12.9 is
// submitted as 12.
void CloudOnesServices::bindActions(platform::ActionTable& actions) {
  actions.add("SaveDataToCloud", [this] { SaveDataToCloud(); });
  actions.add("LoadDataFromCloud", [this] { LoadDataFromCloud(); });
  for (int level = 1; level <= state::kLevelCount; ++level) {
    actions.addWithValue("SubmitScoreToLeaderboard_" + std::to_string(level),
                         [this, level](float seconds) { SubmitScoreToLeaderboard(level, static_cast<int>(seconds)); });
  }
}

void createCloudOnesServices(World& world) { world.create("CloudOnesServices").addComponent<CloudOnesServices>(); }

// Returns the surviving instance or makes one, so repeated calls give the same component while it
// lives.
CloudOnesServices& ensureCloudOnesServices(World& world) {
  if (CloudOnesServices* existing = CloudOnesServices::instance(world)) return *existing;
  SceneObject& object = world.create("CloudOnesServices");
  auto& services = object.addComponent<CloudOnesServices>();
  // Survives from now on, also before its creation step runs.
  world.setSurviving(object, true);
  return services;
}

}  // namespace mz::cloud
