/*
 * Keeps the chosen index within the options and builds the open list as a child object only while
 * it is needed. Each change of index goes through store(), which clamps it and refreshes the
 * caption; setValue() then reports it, while setValueWithoutNotify() stays silent. A row's button
 * calls "SelectOption" on this dropdown, which chooses the entry and closes the list.
 */
#include "platform/ui/ui_dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace mz::platform {

namespace {
constexpr std::string_view kListName = "List";
constexpr float kListPadding = 8.0f;
}  // namespace

void UiDropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // An open list shows the old entries, so it goes before the index is checked.
  if (isOpen()) close();
  // Setting the same index again clamps it: index 4 with three new options becomes 2 and is
  // reported.
  setValue(value_);
  // Needed when the index stayed the same, since store() then returns early though the entry's
  // text may differ.
  updateCaption();
}

bool UiDropdown::store(int value) {
  // With no options this is 0, so the index is 0 and the caption is empty.
  const int last = std::max(0, static_cast<int>(options_.size()) - 1);
  const int v = std::clamp(value, 0, last);
  if (v == value_) return false;
  value_ = v;
  updateCaption();
  return true;
}

void UiDropdown::setValue(int value) {
  if (!store(value)) return;
  onValueChanged.invoke(static_cast<float>(value_));
  valueChanged.emit(value_);
}

void UiDropdown::setValueWithoutNotify(int value) { store(value); }

void UiDropdown::updateCaption() {
  UiText* caption = captionText.get();
  if (!caption) return;
  const size_t index = static_cast<size_t>(value_);
  caption->setText(index < options_.size() ? std::string_view(options_[index]) : std::string_view());
}

SceneObject* UiDropdown::list() const { return object().findChild(kListName); }

bool UiDropdown::isOpen() const {
  const SceneObject* open = list();
  return open && open->isShown();
}

void UiDropdown::open() {
  if (!interactable() || !object().isShown()) return;
  // Clears any list still there, even one that isOpen() does not count because it is not shown,
  // before another child of that name is made.
  close();
  World& w = world();
  w.beginBuild();
  SceneObject& made = w.create(std::string(kListName), &object());
  buildList(made);
  w.endBuild();
  if (UiSystem* ui = uiOf(w)) ui->setPopup(*this);
}

void UiDropdown::close() {
  if (SceneObject* open = list()) world().destroy(*open);
}

void UiDropdown::submit() {
  if (isOpen()) {
    close();
  } else {
    open();
  }
}

void UiDropdown::buildList(SceneObject& list) {
  const float rows = static_cast<float>(options_.size());
  UiRect& rect = list.addComponent<UiRect>();
  rect.overlay = true;
  // Hangs below the dropdown, as wide as it.
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.pivot = {0.5f, 1.0f};
  // Five options at the default 64 make a list 5 * 64 + 16 = 336 high; the zero width adds nothing
  // to the dropdown's own.
  rect.size = {0.0f, rows * itemHeight + 2.0f * kListPadding};
  rect.setAnchoredPosition({0.0f, -4.0f});
  list.addComponent<UiImage>().cornerRadius = 12.0f;
  ui::frame(list, ui::kCard);
  for (size_t i = 0; i < options_.size(); ++i) {
    // Measured down from the list's top edge: at the default height, row 2 starts at -8 - 128 =
    // -136.
    const float top = -kListPadding - static_cast<float>(i) * itemHeight;
    SceneObject& item =
        ui::element(list, "Item_" + std::to_string(i), {ui::Anchor::Top, {0.0f, top}, {0.0f, itemHeight}});
    UiRect& itemRect = *item.getComponent<UiRect>();
    itemRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    itemRect.size.x = -2.0f * kListPadding;
    UiImage& row = item.addComponent<UiImage>();
    row.color = static_cast<int>(i) == value_ ? ui::kCardEdge : ui::kCard;
    row.cornerRadius = 8.0f;
    UiButton& button = item.addComponent<UiButton>();
    button.onClick = {CompRef<Component>(this), "SelectOption", static_cast<float>(i)};
    ui::text(item, "Label", options_[i], {ui::Anchor::Stretch, {0.0f, 0.0f}, {-2.0f * ui::kGap, 0.0f}}, ui::kBodyPx,
             ui::kInk, HAlign::Left);
  }
}

void UiDropdown::bindActions(ActionTable& actions) {
  actions.addWithValue("SelectOption", [this](float index) {
    // The index arrives as a float, so it is rounded; a NaN or infinity chooses nothing, but the
    // list still closes.
    if (std::isfinite(index)) setValue(static_cast<int>(std::lround(index)));
    close();
  });
}

void UiDropdown::onCreate() {
  UiSelectable::onCreate();
  updateCaption();
}

// A list left open on a panel that closes would show again with it.
void UiDropdown::onDisabled() {
  UiSelectable::onDisabled();
  close();
}

}  // namespace mz::platform
