#pragma once
// Where the house advertisements appear: one full-screen card at a time (a promotion with a
// close button) and a banner strip. Both are objects kept across scene changes, as a real
// service's overlay stays up while the game changes screens. What they promote is the game's:
// it hands its promotions in; until it does, they carry a plain notice.
#include <string>
#include <vector>

#include "platform/ads/AdService.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class GameObject;
class Log;
class Scene;

// One card's content.
struct HousePromotion {
  std::string name = "Notice";
  std::string title = "ADVERTISEMENT";
  std::string body;
  Color panel{0.16f, 0.18f, 0.24f, 1.0f};
  Color edge{0.55f, 0.58f, 0.66f, 1.0f};
  // The picture in the middle of the card (a PictureLibrary name, made when first shown), if any.
  std::string art;
};

struct HouseBannerLook {
  std::string text = "Advertisement";
  Color color{0.3f, 0.32f, 0.4f, 1.0f};
};

class HouseAdStage {
 public:
  static constexpr const char* kCardName = "House Ad Card";
  static constexpr const char* kBannerName = "House Ad Banner";

  HouseAdStage(Scene& scene, Log& log) : scene(scene), log(log) {}

  void SetPromotions(std::vector<HousePromotion> cards, HouseBannerLook strip);
  // Puts a card up; refused (false, with a log line) while another card is on screen.
  bool ShowCard(const HousePromotion& promotion, const std::string& source);
  bool CardShowing() const { return static_cast<bool>(card); }
  void CloseCard();
  int CardsShown() const { return cardsShown; }
  // The promotions take turns, so consecutive cards advertise different things.
  HousePromotion NextPromotion();
  const HouseBannerLook& Banner() const { return bannerLook; }

  void ShowBanner(AdSize size, AdPosition position);
  void HideBanner();
  bool BannerShowing() const;

 private:
  Scene& scene;
  Log& log;
  Ref<GameObject> card;
  Ref<GameObject> banner;
  int cardsShown = 0;
  std::size_t promotionTurn = 0;
  std::vector<HousePromotion> promotions;
  HouseBannerLook bannerLook;
};

}  // namespace platform
