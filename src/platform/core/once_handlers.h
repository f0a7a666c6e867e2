// Handlers that remove themselves at their first call, kept by their owner so that the ones
// still waiting go when the owner goes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/signal.h"

namespace mz::platform {

class OnceHandlers {
 public:
  OnceHandlers() = default;
  OnceHandlers(const OnceHandlers&) {}  // a copied component waits for nothing yet
  OnceHandlers& operator=(const OnceHandlers&) = delete;
  ~OnceHandlers() { removeAll(); }

  // Connects `handler` to `signal`; at its first call it is removed before it runs.
  template <class... Args, class F>
  void add(Signal<Args...>& signal, F handler) {
    std::erase_if(waiting_, [](const Waiting& w) { return !*w.connection; });
    auto connection = std::make_shared<Connection>();
    *connection = signal.connect([&signal, connection, handler](Args... args) {
      signal.disconnect(*connection);
      handler(args...);
    });
    waiting_.push_back({connection, [&signal, connection] { signal.disconnect(*connection); }});
  }

  void removeAll() {
    for (Waiting& waiting : waiting_) {
      if (*waiting.connection) waiting.remove();
    }
    waiting_.clear();
  }

 private:
  struct Waiting {
    std::shared_ptr<Connection> connection;
    std::function<void()> remove;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace mz::platform
