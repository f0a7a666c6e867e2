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

// The game's temporary cache folder: $XDG_CACHE_HOME/mazeline, else ~/.cache/mazeline, else the
// system's temporary folder's mazeline/.
std::filesystem::path cacheFolder();

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Returns at once; the game gets no result back.
  virtual void open(const ShareRequest& request) = 0;
};

class DesktopShareSheet final : public ShareSheet {
 public:
  void open(const ShareRequest& request) override;
};

class RecordedShareSheet final : public ShareSheet {
 public:
  void open(const ShareRequest& request) override { requests_.push_back(request); }
  const std::vector<ShareRequest>& requests() const { return requests_; }
  std::vector<ShareRequest> takeRequests() { return std::exchange(requests_, {}); }

 private:
  std::vector<ShareRequest> requests_;
};

}  // namespace mz::platform
