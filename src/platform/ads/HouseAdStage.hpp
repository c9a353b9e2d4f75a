#pragma once
// Where the house advertisements appear: one full-screen card at a time (a promotion of the
// game's own cue shop or wheel, with a close button) and a banner strip. Both are objects kept
// across scene changes, as a real service's overlay stays up while the game changes screens.
#include <string>

#include "platform/ads/AdService.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class GameObject;
class Log;
class Scene;

enum class HousePromotion { CueShop, Wheel };

class HouseAdStage {
 public:
  static constexpr const char* kCardName = "House Ad Card";
  static constexpr const char* kBannerName = "House Ad Banner";

  HouseAdStage(Scene& scene, Log& log) : scene(scene), log(log) {}

  // Puts a card up; refused (false, with a log line) while another card is on screen.
  bool ShowCard(HousePromotion promotion, const std::string& source);
  bool CardShowing() const { return static_cast<bool>(card); }
  void CloseCard();
  int CardsShown() const { return cardsShown; }
  // The promotions take turns, so consecutive cards advertise different things.
  HousePromotion NextPromotion();

  void ShowBanner(AdSize size, AdPosition position);
  void HideBanner();
  bool BannerShowing() const;

 private:
  Scene& scene;
  Log& log;
  Ref<GameObject> card;
  Ref<GameObject> banner;
  int cardsShown = 0;
  int promotionTurn = 0;
};

}  // namespace platform
