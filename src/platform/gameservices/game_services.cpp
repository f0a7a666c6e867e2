/*
 * Splits each backend call in two and hands both halves to post(): one runs on the worker, the
 * other finishes on the main thread. The worker half uses copies taken when it is posted and does
 * not touch this object's members; its results travel to the finishing half through shared
 * pointers. Changed variables are stamped, marked dirty and saved by deliver() or the next
 * upload(). Replies and merged downloads take effect only in deliver(), so it has to be called
 * regularly.
 */
#include "platform/gameservices/game_services.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/gameservices/account_file.h"
#include "platform/gameservices/embedded_backend.h"
#include "platform/gameservices/records/records_json.h"
#include "platform/store/pref_store.h"

namespace mz::gameservices {

using platform::logInfo;
using platform::logWarning;

namespace {

void logReply(std::string_view what, const BackendReply& reply) {
  if (reply.ok()) return;
  const char* kind = reply.status == BackendStatus::Offline ? "offline" : "refused";
  logWarning("Game services: " + std::string(what) + " failed (" + kind + "): " + reply.message);
}

}  // namespace

GameServices::GameServices(Setup setup)
    : backend_(std::move(setup.backend)),
      prefs_(setup.prefs),
      accountFile_(std::move(setup.accountFile)),
      nowMilliseconds_(std::move(setup.nowMilliseconds)),
      worker_(setup.waitForDue) {
  loadLocalCopy();
}

GameServices::~GameServices() = default;

void GameServices::loadLocalCopy() {
  deviceId_ = prefs_->getString(kDeviceIdKey);
  // A missing or overlong id is replaced once and stored, so later starts find the same one. It
  // goes with each value this device writes.
  if (deviceId_.empty() || deviceId_.size() > kMaxDeviceIdLength) {
    deviceId_ = randomHex(16);
    prefs_->setString(kDeviceIdKey, deviceId_);
  }
  const std::string& stored = prefs_->getString(kLocalCopyKey);
  if (!stored.empty()) {
    std::string problem;
    if (!recordsFromJson(nlohmann::json::parse(stored, nullptr, false), records_, problem)) {
      logWarning("Game services: the local copy of the cloud variables is damaged (" + problem +
                 "); starting from the defaults");
    }
  }
  // Stamps have to go on rising after a restart, so counting resumes from the newest one stored.
  for (const CloudRecord& record : records_) lastStamp_ = std::max(lastStamp_, record.latest.time);
}

void GameServices::saveLocalCopy() {
  prefs_->setString(kLocalCopyKey, recordsToJson(records_).dump());
  localCopyDirty_ = false;
}

int64_t GameServices::nextStamp() {
  // Rises strictly even when the clock stands still or goes back: after 1000, a clock at 900 gives
  // 1001 and a clock at 5000 gives 5000.
  lastStamp_ = std::max(lastStamp_ + 1, nowMilliseconds_());
  return lastStamp_;
}

void GameServices::post(std::function<BackendReply(GameServicesBackend&)> call,
                        std::function<void(const BackendReply&)> finish) {
  auto reply = std::make_shared<BackendReply>();
  // Read when the call is posted, so a later setReachable() does not change calls already queued.
  const bool reachable = reachable_;
  std::shared_ptr<GameServicesBackend> backend = backend_;
  // The queued call shares ownership of the backend. Its due time counts from the last deliver(),
  // not from the present moment.
  worker_.post(
      [reply, reachable, backend, call = std::move(call)] {
        *reply = reachable ? call(*backend) : BackendReply{BackendStatus::Offline, "the services are offline"};
      },
      [reply, finish = std::move(finish)] { finish(*reply); }, now_ + latency_);
}

void GameServices::initialise(bool cloudSave, bool autoSignIn, bool autoDownload) {
  cloudSave_ = cloudSave;
  if (autoSignIn) signIn(autoDownload);
  // An empty call whose finish raises the event. Its reply is ignored, so initialisation completes
  // even when the services are offline or the sign-in failed.
  post([](GameServicesBackend&) { return BackendReply{}; },
       [this](const BackendReply&) { initialisationComplete.emit(); });
}

void GameServices::signIn(bool downloadAfter) {
  auto account = std::make_shared<PlayerAccount>(account_);
  const std::filesystem::path file = accountFile_;
  post(
      [account, file](GameServicesBackend& backend) {
        std::string problem;
        // The file is read only while no account is held in memory, and here on the worker, so the
        // disk does not hold up a frame.
        if (account->playerId.empty() && !file.empty()) *account = readAccountFile(file, problem);
        if (!problem.empty()) logWarning("Game services: " + problem);
        const std::string knownId = account->playerId;
        BackendReply reply = backend.signIn(*account);
        // The id differs only when the backend issued a new account, so a known player's file is
        // not rewritten. A failed write does not fail the sign-in.
        if (reply.ok() && account->playerId != knownId && !file.empty() && !writeAccountFile(file, *account, problem)) {
          logWarning("Game services: " + problem + "; the next start signs in as a new player");
        }
        return reply;
      },
      [this, account, downloadAfter](const BackendReply& reply) { finishSignIn(reply, *account, downloadAfter); });
}

void GameServices::finishSignIn(const BackendReply& reply, const PlayerAccount& account, bool downloadAfter) {
  logReply("sign-in", reply);
  if (!reply.ok()) {
    setSignedIn(false);
    signInFailed.emit();
    return;
  }
  // Set before setSignedIn(), whose handlers may ask for the display name. download() comes last
  // because it checks signedIn_.
  account_ = account;
  logInfo("Game services: signed in as " + account_.displayName);
  setSignedIn(true);
  if (downloadAfter) download();
}

void GameServices::setSignedIn(bool signedIn) {
  if (signedIn_ == signedIn) return;
  signedIn_ = signedIn;
  signedInStateChanged.emit(signedIn);
}

void GameServices::signOut() {
  // The change waits for the finishing half, so signedIn_ stays true until then. account_ is kept,
  // and a later signIn() checks the same player.
  post([](GameServicesBackend&) { return BackendReply{}; }, [this](const BackendReply&) { setSignedIn(false); });
}

int32_t GameServices::getCloudVariable(std::string_view name) const {
  const auto index = cloudVariableIndex(name);
  if (!index) {
    logWarning("Game services: no cloud variable \"" + std::string(name) + "\"");
    return 0;
  }
  return recordValue(*index, records_[*index]);
}

void GameServices::setCloudVariable(std::string_view name, int32_t value) {
  const auto index = cloudVariableIndex(name);
  if (!index) {
    logWarning("Game services: no cloud variable \"" + std::string(name) + "\"");
    return;
  }
  if (recordValue(*index, records_[*index]) == value) return;  // an unwritten default stays unstamped
  setRecordValue(*index, records_[*index], value, nextStamp(), deviceId_);
  localCopyDirty_ = true;
}

void GameServices::resetCloudVariable(std::string_view name) {
  const auto index = cloudVariableIndex(name);
  if (!index) {
    logWarning("Game services: no cloud variable \"" + std::string(name) + "\"");
    return;
  }
  // Stamped even when the variable already has its default, unlike a set to the same value.
  resetRecord(*index, records_[*index], nextStamp());
  localCopyDirty_ = true;
}

void GameServices::upload() {
  if (localCopyDirty_) saveLocalCopy();
  // Judged now but refused through the worker, so saveComplete is raised in that case too.
  const bool possible = cloudSave_ && signedIn_;
  auto account = std::make_shared<const PlayerAccount>(account_);
  auto records = std::make_shared<const CloudRecords>(records_);
  post(
      [possible, account, records](GameServicesBackend& backend) {
        if (!possible) return BackendReply{BackendStatus::Refused, "not signed in, or cloud save off"};
        return backend.upload(*account, *records);
      },
      [this](const BackendReply& reply) {
        logReply("upload", reply);
        saveComplete.emit(reply.ok());
      });
}

void GameServices::download() {
  const bool possible = cloudSave_ && signedIn_;
  auto account = std::make_shared<const PlayerAccount>(account_);
  auto cloud = std::make_shared<CloudRecords>();
  post(
      [possible, account, cloud](GameServicesBackend& backend) {
        if (!possible) return BackendReply{BackendStatus::Refused, "not signed in, or cloud save off"};
        return backend.download(*account, *cloud);
      },
      [this, cloud](const BackendReply& reply) {
        logReply("download", reply);
        if (reply.ok()) {
          // Merges into the records as they are now, so changes made while the download ran take
          // part. Raising lastStamp_ afterwards makes the next local write newer than each record
          // held.
          records_ = mergeRecords(records_, *cloud);
          for (const CloudRecord& record : records_) lastStamp_ = std::max(lastStamp_, record.latest.time);
          saveLocalCopy();
        }
        loadComplete.emit(reply.ok());
      });
}

void GameServices::submitScore(std::string_view board, int64_t seconds) {
  if (!signedIn_) return;  // a submission is never retried, so there is nothing to keep
  auto account = std::make_shared<const PlayerAccount>(account_);
  post([account, board = std::string(board),
        seconds](GameServicesBackend& backend) { return backend.submitScore(*account, board, seconds); },
       [board = std::string(board)](const BackendReply& reply) { logReply("score for " + board, reply); });
}

void GameServices::showLeaderboard(std::string_view board) {
  // Shown and loading, with no boards yet. The event is raised before the read so that the overlay
  // can appear at once.
  overlay_ = LeaderboardOverlay{true, true, false, std::string(board), {}};
  overlayChanged.emit();
  auto account = std::make_shared<const PlayerAccount>(account_);
  auto boards = std::make_shared<std::vector<BoardStanding>>();
  post([account, board = std::string(board),
        boards](GameServicesBackend& backend) { return backend.readBoards(*account, board, kBoardTop, *boards); },
       [this, boards, board = std::string(board)](const BackendReply& reply) {
         logReply("reading the boards", reply);
         if (!overlay_.shown || overlay_.board != board) return;  // closed or replaced meanwhile
         overlay_.loading = false;
         // A refusal counts as offline here as well.
         overlay_.offline = !reply.ok();
         overlay_.boards = std::move(*boards);
         overlayChanged.emit();
       });
}

void GameServices::closeLeaderboard() {
  overlay_ = LeaderboardOverlay{};
  overlayChanged.emit();
}

void GameServices::deliver(double now) {
  now_ = now;
  // Finishing halves and their handlers may change variables, so the save comes after them.
  // Several changes in one frame cost one write.
  worker_.deliver(now);
  if (localCopyDirty_) saveLocalCopy();
}

}  // namespace mz::gameservices
