// The level-selection panel's controller: selecting a level shows its cost, best stars and best
// time; the play control pays the energy, flies the camera, shows the loading panel and loads the
// level; with too little energy, three energy stars open it instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/signal.h"

namespace mz::platform {
class Animator;
class AudioSource;
class UiText;
}  // namespace mz::platform

namespace mz::progression {

class EnergyManager;
class LockOrUnlockLevels;

// How many of the four star images a best rating shows: 1 to 4 show that many (4 is three stars
// and the bonus star); any other value shows none.
int starImagesShown(int32_t bestStars);
// A best time as minutes, a colon and seconds, each rounded half away from zero to at least two
// digits: 1 min 7.6 s is "01:08", no best time "00:00".
std::string bestTimeText(float minutes, float seconds);

class LevelOpener : public platform::ComponentOf<LevelOpener> {
 public:
  static constexpr std::string_view kTypeName = "LevelOpener";
  static constexpr float kLoadingPanelDelay = 0.85f;  // game seconds from the play control
  static constexpr float kSceneLoadDelay = 4.0f;      // game seconds after the loading panel
  static constexpr int32_t kEnergyStarsPerLevel = 3;

  // References, set by the scene builder.
  platform::ObjectRef LodaingPannel;
  platform::CompRef<progression::EnergyManager> EnergyManager;
  platform::CompRef<progression::LockOrUnlockLevels> LockOrUnlockLevels;
  platform::ObjectRef LevelOpenerButton;
  platform::ObjectRef LevelPlayedInfoBox;
  platform::ObjectRef LevelNotPlayedInfoBox;
  platform::CompRef<platform::UiText> BestTimeDisp;
  platform::ObjectRef OneStar, TwoStar, ThreeStar, BonusStar;
  platform::ObjectRef UseStarBox;
  platform::ObjectRef NotEnoughStars;
  // The scene being opened, copied from "LevelName" when the play control checks it.
  std::string LevelName;

  platform::CompRef<platform::Animator> MainCameraAnim;
  // Looked up again before each click sound.
  platform::CompRef<platform::AudioSource> CanvasUiSound;
  // A level was selected and its info shows (the level's leaderboard button follows it).
  platform::Signal<int> levelSelected;

  // `Level_N_Selected()`, N 1 to 25.
  void LevelSelected(int level);
  void OpenLevel();
  void OpenLevelWithEnergyStar();
  // Selects the level "LevelCompleteNumber" names, once its level-complete panel was confirmed.
  void LevelCompleteOkButtonPressed();
  void PlayUiSound();
  // After `seconds` of game time: the loading panel, the energy spent, then the second wait.
  void Start_StartLevelAfterSeconds(float seconds);
  // After `seconds` of game time: loads `LevelName`.
  void StartLevelAfterSeconds(float seconds);

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  // Copies "LevelName" into `LevelName` when it names a scene of the build list; otherwise warns
  // and returns false, so that nothing is spent on a level that cannot load.
  bool takeStoredLevelName();

  // Set once an opening has started; it goes with the scene that the opening replaces.
  bool opening_ = false;
};

}  // namespace mz::progression
