// The game-services layer: sign-in, the local copies of the 36 cloud variables under their
// policies, upload and download with merge, leaderboards and the overlay's data. Backend calls
// run on a worker thread; every event reaches its handlers on the main thread, in deliver(),
// handlers of one event in the order they were added. Main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.h"
#include "platform/gameservices/backend.h"
#include "platform/gameservices/service_worker.h"

namespace mz::platform {
class PrefStore;
}

namespace mz::gameservices {

// The leaderboard overlay's content: one board, or all of them when `board` is empty.
struct LeaderboardOverlay {
  bool shown = false;
  bool loading = false;  // the boards are on their way
  bool offline = false;  // the last read failed
  std::string board;
  std::vector<BoardStanding> boards;
};

class GameServices {
 public:
  // The layer's own entries in the saved state.
  static constexpr std::string_view kLocalCopyKey = "GameServices.CloudVariables";
  static constexpr std::string_view kDeviceIdKey = "GameServices.DeviceId";
  // Beside the store: the account, readable by this user only.
  static constexpr std::string_view kAccountFileName = "services_account.json";
  static constexpr size_t kBoardTop = 10;

  struct Setup {
    std::unique_ptr<GameServicesBackend> backend;
    platform::PrefStore* prefs = nullptr;
    std::filesystem::path accountFile;         // empty: the account lives in memory only
    std::function<int64_t()> nowMilliseconds;  // the wall clock, for the times of writes
    bool waitForDue = false;                   // see ServiceWorker
  };
  explicit GameServices(Setup setup);
  ~GameServices();

  // Starts the service; signs in (and downloads) by itself when asked. Raises
  // initialisationComplete when done.
  void initialise(bool cloudSave, bool autoSignIn, bool autoDownload);
  void signIn(bool downloadAfter);
  void signOut();
  bool isSignedIn() const { return signedIn_; }
  const std::string& playerDisplayName() const { return account_.displayName; }

  // The local copies; unknown names read 0 and are not written (with a log line).
  int32_t getCloudVariable(std::string_view name) const;
  void setCloudVariable(std::string_view name, int32_t value);
  void resetCloudVariable(std::string_view name);

  // Raises saveComplete / loadComplete; a download merges the cloud's records into the local ones.
  void upload();
  void download();

  void submitScore(std::string_view board, int64_t seconds);
  // Opens the overlay on the board `board` (empty: all) and reads it; overlayChanged tells.
  void showLeaderboard(std::string_view board);
  void closeLeaderboard();
  const LeaderboardOverlay& overlay() const { return overlay_; }

  // Main thread, every frame: runs what finished and is due at `now` (seconds of real time).
  void deliver(double now);
  bool idle() const { return worker_.idle(); }

  // For scripts and tests: the backend unreachable, and every call's delay.
  void setReachable(bool reachable) { reachable_ = reachable; }
  void setLatency(double seconds) { latency_ = seconds < 0.0 ? 0.0 : seconds; }

  platform::Signal<> initialisationComplete;
  platform::Signal<bool> signedInStateChanged;
  platform::Signal<> signInFailed;
  platform::Signal<bool> saveComplete;
  platform::Signal<bool> loadComplete;
  platform::Signal<> overlayChanged;

 private:
  // Runs `call` on the worker against the backend (Offline when unreachable); `finish` on the
  // main thread with its reply.
  void post(std::function<BackendReply(GameServicesBackend&)> call, std::function<void(const BackendReply&)> finish);
  void finishSignIn(const BackendReply& reply, const PlayerAccount& account, bool downloadAfter);
  void setSignedIn(bool signedIn);
  int64_t nextStamp();
  void loadLocalCopy();
  void saveLocalCopy();

  std::shared_ptr<GameServicesBackend> backend_;
  platform::PrefStore* prefs_;
  std::filesystem::path accountFile_;
  std::function<int64_t()> nowMilliseconds_;
  ServiceWorker worker_;
  std::atomic<bool> reachable_ = true;
  double latency_ = 0.0;
  double now_ = 0.0;

  bool cloudSave_ = true;
  bool signedIn_ = false;
  PlayerAccount account_;
  std::string deviceId_;
  CloudRecords records_;
  bool localCopyDirty_ = false;
  int64_t lastStamp_ = 0;
  LeaderboardOverlay overlay_;
};

}  // namespace mz::gameservices
