/*
 * Keeps named callbacks in the order they were added and finds them by a linear search on the
 * name.
 */
#include "platform/core/actions.h"

#include <algorithm>
#include <utility>

namespace mz::platform {

void ActionTable::add(std::string name, Plain action) { entries_.push_back({std::move(name), std::move(action), {}}); }

void ActionTable::addWithValue(std::string name, WithValue action) {
  entries_.push_back({std::move(name), {}, std::move(action)});
}

// The first match wins, so a second action added under the same name is listed by names() but
// never called. The pointer holds only until the next add.
const ActionTable::Entry* ActionTable::find(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}

bool ActionTable::takesValue(std::string_view name) const {
  const Entry* entry = find(name);
  return entry && entry->withValue;
}

bool ActionTable::call(std::string_view name, std::optional<float> value) const {
  const Entry* entry = find(name);
  if (!entry) return false;
  // Whichever function is set decides the call; a value given to a plain action is dropped.
  if (entry->withValue) {
    entry->withValue(value.value_or(0.0f));
  } else {
    entry->plain();
  }
  return true;
}

std::vector<std::string> ActionTable::names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace mz::platform
