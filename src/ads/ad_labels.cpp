/*
 * Changes controls through component references, doing nothing when a reference yields null, so
 * callers need no test of their own.
 */
#include "ads/ad_labels.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace mz::ads {

void setUsable(const platform::CompRef<platform::UiButton>& button, bool usable) {
  if (platform::UiButton* b = button.get()) b->setInteractable(usable);
}

void setLabel(const platform::CompRef<platform::UiText>& text, std::string_view label) {
  if (platform::UiText* t = text.get()) t->setText(label);
}

void setButtonLabel(const platform::CompRef<platform::UiButton>& button, std::string_view label) {
  platform::UiButton* b = button.get();
  if (!b) return;
  // A button with no text beneath it is left unchanged.
  if (auto* text = b->object().findComponentInChildren<platform::UiText>()) text->setText(label);
}

}  // namespace mz::ads
