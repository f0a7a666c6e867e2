/*
 * Reads the saved outfit and specks colour once at start-up, through the checked reads, and puts
 * the materials at those indices on the character.
 */
#include "shop/update_ethan_outfit.h"

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "shop/item_purchase.h"

namespace mz::shop {

void UpdateEthanOutfit::onStart() {
  const platform::PrefStore& prefs = engine().prefs();
  ClothNumber = savedClothNumber(prefs);
  putOn(EthanBodyRenderer, Clothes, ClothNumber);
  n = savedSpecksIndex(prefs);
  putOn(EthanSpecksRenderer, SpecksColorMaterial, n);
}

}  // namespace mz::shop
