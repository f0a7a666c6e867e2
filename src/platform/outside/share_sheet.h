// The share sheet: one picture file with a subject and a text handed to the desktop. There the
// picture is copied where the player finds it (~/Pictures/Mazeline), the text goes on the
// clipboard, and a log line says where both are. Tests and scripted runs keep the requests.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mz::platform {

struct ShareRequest {
  std::filesystem::path file;  // empty: the texts alone
  std::string subject;
  std::string text;
};

// Where a share went, for the player to be told.
struct ShareOutcome {
  std::filesystem::path picture;  // where the picture was kept; empty: none
  bool textOnClipboard = false;
};

// The game's temporary cache folder: $XDG_CACHE_HOME/mazeline, else ~/.cache/mazeline, else the
// system's temporary folder's mazeline/.
std::filesystem::path cacheFolder();

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Returns at once, with where the picture and the text went.
  virtual ShareOutcome open(const ShareRequest& request) = 0;
};

class DesktopShareSheet final : public ShareSheet {
 public:
  ShareOutcome open(const ShareRequest& request) override;
};

class RecordedShareSheet final : public ShareSheet {
 public:
  // As a desktop with a clipboard that keeps the picture where the game wrote it.
  ShareOutcome open(const ShareRequest& request) override {
    requests_.push_back(request);
    return {request.file, true};
  }
  const std::vector<ShareRequest>& requests() const { return requests_; }
  std::vector<ShareRequest> takeRequests() { return std::exchange(requests_, {}); }

 private:
  std::vector<ShareRequest> requests_;
};

}  // namespace mz::platform
