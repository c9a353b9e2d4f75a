#pragma once
// One of the game's interstitial moments (entering the main menu, a match at the cheapest online
// table, an offline match): both services are asked, each whatever the other does.
namespace platform {
class App;
}

namespace ads {

class InterstitialMoment {
 public:
  static void Show(platform::App& app);
};

}  // namespace ads
