#pragma once
// The game's scene names, in one place: the scene table registers its builders under them and
// every component that loads a scene names it from here.
namespace flow {

struct SceneNames {
  static constexpr const char* kConsent = "Consent";
  static constexpr const char* kLogin = "Login";
  static constexpr const char* kMain = "Main";
  static constexpr const char* kLobby = "Lobby";
  static constexpr const char* kAILobby = "AI Lobby";
  static constexpr const char* kAI = "AI";
  static constexpr const char* kGame = "Game";
  static constexpr const char* kWheel = "Wheel";
  static constexpr const char* kCueShop = "Cue Shop Scene";
  static constexpr const char* kBonus = "Bonus Scene";
  static constexpr const char* kAvatar = "Avatar Scene";
  static constexpr const char* kGameExample = "Game Scene Example";
  static constexpr const char* kMainScreen = "Main Screen Scene";
  static constexpr const char* kShowcase = "Showcase";
};

}  // namespace flow
