// The share button: a screenshot with the overlay panel on it, written as "MazeImage.png" in the
// game's cache folder (replacing the last one), handed to the share sheet with a challenge text
// and the store address.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
struct ShareOutcome;
class UiText;
}  // namespace mz::platform

namespace mz::startscene {

// The player's line about a share: where the picture was saved and whether the text is on the
// clipboard ("Picture saved to /home/a/Pictures/Mazeline/MazeImage.png. The text is on the clipboard.").
std::string shareMessageText(const platform::ShareOutcome& outcome);

class ShareOnSocialMedia : public platform::ComponentOf<ShareOnSocialMedia> {
 public:
  static constexpr std::string_view kTypeName = "ShareOnSocialMedia";
  static constexpr std::string_view kSubject = "Can You beat my Time ?";
  static constexpr std::string_view kMessage = "Download this game and try. ";
  static constexpr std::string_view kFileName = "MazeImage.png";

  platform::ObjectRef Panel_share;                   // shown while the screenshot is taken, so it is on it
  std::string Link;                                  // the store address (assets/game_links.json)
  platform::CompRef<platform::UiText> ShareMessage;  // on the start panel: where the share went

  ShareOnSocialMedia();

  // Shows the overlay, and at the end of the frame that drew it takes the picture and shares it.
  void ShareScore();

  // Where the picture goes.
  static std::filesystem::path picturePath();

  void bindActions(platform::ActionTable& actions) override;

 private:
  void shareDrawnFrame();
};

}  // namespace mz::startscene
