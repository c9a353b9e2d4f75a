#pragma once
// The pieces every menu screen shares, so the screens look alike: the canvas with the felt
// background, the title, the balance badge, the back button, the big and small menu buttons
// and the background music object. Layouts are in canvas units of a 1280x720 landscape phone.
#include <functional>
#include <string>

#include "platform/ui/WidgetBuilder.hpp"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scenes {

struct MenuButtonSpec {
  std::string name;
  std::string label;
  platform::ui::RectSpec rect;
  // A picture of the library ("ButtonGreen", "ButtonBlue", ...).
  std::string face = "ButtonGreen";
  float labelSize = 30.0f;
};

class MenuKit {
 public:
  static constexpr platform::Color kGold{1.0f, 0.84f, 0.3f, 1.0f};
  static constexpr platform::Color kError{1.0f, 0.36f, 0.32f, 1.0f};
  // Popup panels are opaque: nothing of the screen under them may show through.
  static constexpr platform::Color kPanel{0.02f, 0.1f, 0.07f, 1.0f};

  // Title heights: in the top bar, or below it where a banner takes the top of the screen.
  static constexpr float kTitleInBar = -14.0f;
  static constexpr float kTitleBelowBar = -104.0f;

  // The screen's canvas with the felt background; returns the canvas object.
  static platform::GameObject& Screen(platform::Scene& scene, const std::string& title, float titleY = kTitleInBar);
  static platform::Button& Button(platform::Scene& scene, platform::GameObject& parent, const MenuButtonSpec& desc);
  // The coin badge at the top right, showing the stored balance, with a line under it that says
  // when progress cannot be saved.
  static void BalanceBadge(platform::Scene& scene, platform::GameObject& parent);
  // A back button at the top left that loads the named scene.
  static platform::Button& BackButton(platform::Scene& scene, platform::GameObject& parent,
                                      const std::string& sceneName);
  // A text field for refusals, tagged as the tables look it up.
  static platform::Text& ErrorField(platform::Scene& scene, platform::GameObject& parent, platform::ui::RectSpec rect);
  // A hidden question panel over the parent: the confirm button runs `confirmed`, either button
  // hides the panel. Show it with SetActive(true).
  static platform::GameObject& Confirmation(platform::Scene& scene, platform::GameObject& parent,
                                            const std::string& question, const std::string& confirmLabel,
                                            std::function<void()> confirmed);
  // Binds a button to show a hidden object.
  static void Shows(platform::Button& button, platform::GameObject& shown);
  // The background music, which plays on across screens once started.
  static void Music(platform::Scene& scene);
  static platform::Picture Picture(platform::Scene& scene, const std::string& name);
};

}  // namespace scenes
