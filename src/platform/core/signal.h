// Events that handlers attach to and detach from; detaching removes exactly that handler,
// also from inside a running emit.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace mz::platform {

struct Connection {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Connection connect(Handler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    return Connection{nextId_++};
  }

  // Safe to call from inside a handler; unknown or spent connections are ignored.
  void disconnect(Connection& connection) {
    for (auto& slot : handlers_) {
      if (slot.id == connection.id) slot.id = 0;
    }
    connection.id = 0;
    if (emitting_ == 0) compact();
  }

  void disconnectAll() {
    for (auto& slot : handlers_) slot.id = 0;
    if (emitting_ == 0) compact();
  }

  // Handlers connected during an emit run from the next emit on.
  void emit(Args... args) {
    ++emitting_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0) continue;
      Handler handler = handlers_[i].handler;  // survives a disconnect from inside the call
      handler(args...);
    }
    if (--emitting_ == 0) compact();
  }

  size_t handlerCount() const {
    size_t n = 0;
    for (const auto& slot : handlers_) n += slot.id != 0;
    return n;
  }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
  };
  void compact() {
    std::erase_if(handlers_, [](const Slot& s) { return s.id == 0; });
  }
  std::vector<Slot> handlers_;
  uint64_t nextId_ = 1;
  int emitting_ = 0;
};

}  // namespace mz::platform
