// The backend that talks to mazeline-services over HTTP or HTTPS (docs/services.md). Calls block
// on the layer's worker thread with short timeouts; an answer that does not read as the server's
// is refused, never trusted.
#pragma once

#include <memory>
#include <string>

#include "platform/gameservices/backend.h"

namespace httplib {
class Client;
}

namespace mz::gameservices {

class HttpBackend final : public GameServicesBackend {
 public:
  // `address` as "http://HOST:PORT" or "https://HOST:PORT". An address of another form makes
  // every call answer Offline with the reason.
  explicit HttpBackend(std::string address);
  ~HttpBackend() override;

  BackendReply signIn(PlayerAccount& account) override;
  BackendReply upload(const PlayerAccount& account, const CloudRecords& records) override;
  BackendReply download(const PlayerAccount& account, CloudRecords& records) override;
  BackendReply submitScore(const PlayerAccount& account, std::string_view board, int64_t seconds) override;
  BackendReply readBoards(const PlayerAccount& account, std::string_view board, size_t top,
                          std::vector<BoardStanding>& boards) override;

 private:
  std::string address_;
  std::unique_ptr<httplib::Client> client_;  // null when the address is not usable
};

}  // namespace mz::gameservices
