/*
 * Owns what is on screen for the house providers: at most one card and one banner strip, each
 * built on demand and held through a Ref. Cards are destroyed on closing, while the strip is only
 * deactivated and reused.
 */
#include "platform/ads/HouseAdStage.hpp"

#include "platform/ads/HouseAdBanner.hpp"
#include "platform/ads/HouseAdCard.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

void HouseAdStage::SetPromotions(std::vector<HousePromotion> cards, HouseBannerLook strip) {
  promotions = std::move(cards);
  bannerLook = std::move(strip);
}

bool HouseAdStage::ShowCard(const HousePromotion& promotion, const std::string& source) {
  if (CardShowing()) {
    log.Info("house ads: a card is already on screen; " + source + " not shown");
    return false;
  }
  scene.BeginBuild();
  GameObject& object = HouseAdCard::Build(scene, promotion, *this);
  scene.EndBuild();
  scene.KeepAcrossLoads(object);
  // The reference marks the stage as occupied until CloseCard clears it.
  card = object.Handle();
  ++cardsShown;
  log.Info("house ads: card shown for " + source);
  return true;
}

void HouseAdStage::CloseCard() {
  if (GameObject* object = card.Get()) scene.Destroy(*object);
  // Cleared at once, so a new card is accepted straight after closing.
  card = nullptr;
}

// With three promotions the turns run 0, 1, 2, 0. An empty list gives the default notice and also
// avoids a remainder by zero.
HousePromotion HouseAdStage::NextPromotion() {
  if (promotions.empty()) return {};
  return promotions[promotionTurn++ % promotions.size()];
}

void HouseAdStage::ShowBanner(AdSize size, AdPosition position) {
  // An existing strip is just switched back on; size and position count only when it is first
  // built.
  if (GameObject* shown = banner.Get()) {
    shown->SetActive(true);
    return;
  }
  scene.BeginBuild();
  GameObject& object = HouseAdBanner::Build(scene, size, position, bannerLook);
  scene.EndBuild();
  scene.KeepAcrossLoads(object);
  banner = object.Handle();
}

void HouseAdStage::HideBanner() {
  if (GameObject* object = banner.Get()) object->SetActive(false);
}

bool HouseAdStage::BannerShowing() const {
  const GameObject* object = banner.Get();
  return object && object->ActiveSelf();
}

}  // namespace platform
