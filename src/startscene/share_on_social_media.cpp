/*
 * Runs the share in two steps, because the overlay must be drawn before it can be captured.
 * ShareScore shows the panel and waits for the end of the frame; shareDrawnFrame then captures,
 * opens the share sheet, reports the outcome and hides the panel. A missing picture does not stop
 * the share, which goes on with the text alone.
 */
#include "startscene/share_on_social_media.h"

#include "platform/core/log.h"
#include "platform/engine/engine_services.h"
#include "platform/outside/outside_services.h"
#include "platform/outside/share_sheet.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_text.h"
#include "startscene/game_links.h"

namespace mz::startscene {

std::string shareMessageText(const platform::ShareOutcome& outcome) {
  std::string text;
  // An empty path means no picture was saved, and the line then consists of the clipboard sentence
  // alone.
  if (!outcome.picture.empty()) text = "Picture saved to " + outcome.picture.string() + ". ";
  text += outcome.textOnClipboard ? "The text is on the clipboard." : "The text could not be put on the clipboard.";
  return text;
}

ShareOnSocialMedia::ShareOnSocialMedia() : Link(GameLinks().StoreLink) {}

std::filesystem::path ShareOnSocialMedia::picturePath() { return platform::cacheFolder() / kFileName; }

void ShareOnSocialMedia::ShareScore() {
  Panel_share.setActive(true);
  after(platform::TimeKind::EndOfFrame, 0.0, [this] { shareDrawnFrame(); });
}

void ShareOnSocialMedia::shareDrawnFrame() {
  platform::EngineServices& game = engine();
  platform::ShareRequest request;
  // Both branches without a picture leave request.file unset and carry on, so the panel is still
  // hidden at the end.
  if (game.renderer().headless()) {
    platform::logInfo("Share: nothing is drawn in a headless run, so the share carries no picture");
  } else if (const std::filesystem::path file = picturePath();
             game.renderer().capturePng(file, platform::ExistingFile::Replace)) {
    request.file = file;
  } else {
    platform::logWarning("Share: the picture could not be written to " + file.string() + "; sharing the text alone");
  }
  request.subject = kSubject;
  // kMessage ends in a space, so the address can follow it directly.
  request.text = std::string(kMessage) + Link;
  const platform::ShareOutcome outcome = game.outside().shareSheet().open(request);
  if (platform::UiText* message = ShareMessage.get()) message->setText(shareMessageText(outcome));
  Panel_share.setActive(false);
}

void ShareOnSocialMedia::bindActions(platform::ActionTable& actions) {
  actions.add("ShareScore", [this] { ShareScore(); });
}

}  // namespace mz::startscene
