// A dropdown: a list of entries and the index of the chosen one. A click opens the list above
// everything else; choosing an entry closes it. It reports a change only when the index really
// changes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/action_binding.h"
#include "platform/ui/ui_selectable.h"

namespace mz::platform {

class UiText;

class UiDropdown : public ComponentOf<UiDropdown, UiSelectable> {
 public:
  static constexpr std::string_view kTypeName = "UiDropdown";

  // Called with the new index on every real change.
  ActionBinding onValueChanged;
  Listeners<int> valueChanged;
  // Shows the chosen entry.
  CompRef<UiText> captionText;
  // Reference pixels of one row of the open list.
  float itemHeight = 64.0f;

  const std::vector<std::string>& options() const { return options_; }
  // Replaces the entries; the index is clamped into the new list, reporting if that changes it.
  void setOptions(std::vector<std::string> options);

  int value() const { return value_; }
  // Clamped into the entries; reports only a real change.
  void setValue(int value);
  void setValueWithoutNotify(int value);

  bool isOpen() const;
  // The open list, or null.
  SceneObject* list() const;
  // The list is a child "List" with one button per entry, "Item_0", "Item_1", ..., made afresh
  // at each opening; a press outside it closes it.
  void open();
  void close();
  void submit() override;
  bool focusable() const override { return true; }

  // "SelectOption" (index): choose that entry and close the list.
  void bindActions(ActionTable& actions) override;
  void onCreate() override;
  void onDisabled() override;

 protected:
  void onClicked() override { submit(); }

 private:
  bool store(int value);
  void updateCaption();
  void buildList(SceneObject& list);

  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace mz::platform
