// Named operations of a component: buttons, sliders, scripts and other components call them by name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz::platform {

class ActionTable {
 public:
  using Plain = std::function<void()>;
  using WithValue = std::function<void(float)>;

  void add(std::string name, Plain action);
  void addWithValue(std::string name, WithValue action);

  bool has(std::string_view name) const { return find(name) != nullptr; }
  bool takesValue(std::string_view name) const;
  // Runs the action; false when no action of that name exists. A value-taking action called
  // without a value gets 0.
  bool call(std::string_view name, std::optional<float> value = std::nullopt) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string name;
    Plain plain;
    WithValue withValue;
  };
  const Entry* find(std::string_view name) const;
  std::vector<Entry> entries_;
};

}  // namespace mz::platform
