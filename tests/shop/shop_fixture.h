// A small shop on a headless engine: the message bar with its text, the cloud-services object,
// distinct outfit and specks materials, and builders for each shop component with its buttons
// and texts, as the start scene and the level scenes set them up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/cloud_ones_services.h"
#include "fixtures/engine_fixture.h"
#include "fixtures/progression_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_button.h"
#include "shop/notification_pop_up.h"
#include "shop/update_ethan_outfit.h"
#include "state/pref_keys.h"

namespace mz::testing {

class ShopTest : public ::testing::Test {
 protected:
  using Button = platform::CompRef<platform::UiButton>;
  using Text = platform::CompRef<platform::UiText>;

  ShopTest() : engine("shop") {}

  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    platform::World& world = engine->world();
    cloud::createCloudOnesServices(world);
    canvas = &platform::ui::canvas(world, "Canvas");
    bar = &platform::ui::card(*canvas, "NotificationPopupBar", {});
    platform::ui::text(*bar, "NotificationText", "", {});
    popUp = &world.create("NotificationPopUp").addComponent<shop::NotificationPopUp>();
    popUp->NotificationPopupBar = bar->ref();
    for (int k = 0; k < 5; ++k) clothes.push_back(material(0.2f * static_cast<float>(k)));
    for (int k = 0; k < 3; ++k) specks.push_back(material(0.1f + 0.3f * static_cast<float>(k)));
  }

  platform::MaterialHandle material(float red) {
    platform::MaterialDesc desc;
    desc.color = {red, 0.5f, 0.5f, 1.0f};
    return engine->renderer().createMaterial(desc);
  }
  platform::MeshRenderer& renderer(const std::string& name) {
    return engine->world().create(name).addComponent<platform::MeshRenderer>();
  }
  Button button(const std::string& name) {
    return platform::ui::button(*canvas, name, name, platform::ui::ButtonStyle::Gold, {})
        .getComponent<platform::UiButton>();
  }
  Text text(const std::string& name) {
    return platform::ui::text(*canvas, name, "", {}).getComponent<platform::UiText>();
  }
  const std::string& barText() { return bar->findComponentInChildren<platform::UiText>()->text(); }

  // A component on an object of its own, started in the next frame.
  template <class T>
  T& add(const std::string& name) {
    return engine->world().create(name).addComponent<T>();
  }
  void start() { engine.frames(1); }

  // A level's character dressed from the saved state, once the level has started.
  shop::UpdateEthanOutfit& levelDresser() {
    auto& dresser = add<shop::UpdateEthanOutfit>("Player");
    dresser.EthanBodyRenderer = &renderer("LevelBody");
    dresser.EthanSpecksRenderer = &renderer("LevelSpecks");
    dresser.Clothes = clothes;
    dresser.SpecksColorMaterial = specks;
    start();
    return dresser;
  }

  platform::PrefStore& prefs() { return engine->prefs(); }
  int coins() { return prefs().getInt(state::kTotalCoins); }

  HeadlessEngine engine;
  LogCapture log;
  platform::SceneObject* canvas = nullptr;
  platform::SceneObject* bar = nullptr;
  shop::NotificationPopUp* popUp = nullptr;
  std::vector<platform::MaterialHandle> clothes;
  std::vector<platform::MaterialHandle> specks;
};

}  // namespace mz::testing
