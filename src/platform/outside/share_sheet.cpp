/*
 * Shares a picture and text by copying the file into the player's pictures and putting the text on
 * SDL's clipboard. Each step may fail without stopping the share: the outcome and the log line
 * then name the original file or carry the text itself. The same home lookup also serves the cache
 * folder.
 */
#include "platform/outside/share_sheet.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/log.h"

namespace mz::platform {

namespace {

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  // A relative or empty HOME counts as none, so no path comes to depend on the working folder.
  return home && *home == '/' ? std::filesystem::path(home) : std::filesystem::path();
}

// A copy of the picture under ~/Pictures/Mazeline, or nothing when there is no such place.
std::filesystem::path keepPicture(const std::filesystem::path& file) {
  const std::filesystem::path home = homeFolder();
  if (home.empty() || file.empty()) return {};
  const std::filesystem::path folder = home / "Pictures" / "Mazeline";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::path copy = folder / file.filename();
  // If the folder could not be made, the copy is not tried and `error` keeps the first cause. A
  // picture of the same name is overwritten.
  if (error || !std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, error)) {
    logWarning("Share: could not copy the picture to " + copy.string() + (error ? ": " + error.message() : ""));
    return {};
  }
  return copy;
}

// SDL's clipboard needs its video subsystem, which a window has.
bool putOnClipboard(const std::string& text) {
  // SDL_SetClipboardText returns 0 on success.
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace

std::filesystem::path cacheFolder() {
  // A relative XDG_CACHE_HOME is ignored and the next choice is tried.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    return std::filesystem::path(cache) / "mazeline";
  }
  const std::filesystem::path home = homeFolder();
  if (!home.empty()) return home / ".cache" / "mazeline";
  std::error_code error;
  return std::filesystem::temp_directory_path(error) / "mazeline";
}

ShareOutcome DesktopShareSheet::open(const ShareRequest& request) {
  ShareOutcome outcome;
  std::string where;
  if (!request.file.empty()) {
    const std::filesystem::path kept = keepPicture(request.file);
    // Without a copy, the player is pointed to the file the game wrote.
    outcome.picture = kept.empty() ? request.file : kept;
    where = "the picture is at " + outcome.picture.string();
  }
  outcome.textOnClipboard = putOnClipboard(request.subject + "\n" + request.text);
  const std::string clipboard = outcome.textOnClipboard
                                    ? "the text is on the clipboard"
                                    : "the text (no clipboard here) is: " + request.subject + " " + request.text;
  logInfo("Share: " + (where.empty() ? clipboard : where + "; " + clipboard));
  return outcome;
}

}  // namespace mz::platform
