#pragma once
// The pieces of the match screen both matches put round the table: the lit frame and the shade
// of each player's panel, the turn banner and the foul line, the pot display, the winner screen
// and the leave question. Layouts are in canvas units of the 1280x720 landscape screen.
#include <cstdint>
#include <functional>

#include "match/TurnMessages.hpp"
#include "platform/ui/WidgetBuilder.hpp"

namespace platform {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace platform

namespace match {
class LeaveQuestion;
class TurnDisplay;
class WinnerScreen;
}  // namespace match

namespace scenes {

class MatchScreen {
 public:
  static constexpr platform::Color kLit{1.0f, 0.82f, 0.22f, 1.0f};
  static constexpr platform::Color kFoul{0.85f, 0.12f, 0.1f, 1.0f};

  // The bright frame round a panel at `panelRect`; make it before the panel, so it lies behind.
  static platform::Image& PanelFrame(platform::Scene& scene, platform::GameObject& canvas,
                                     const platform::ui::RectSpec& panelRect);
  // The shade that dims a panel; make it after the panel's contents, so it lies over them.
  static platform::Image& PanelShade(platform::Scene& scene, platform::GameObject& panel);
  // The banner and the foul line over the top of the cloth, and the display that shows them.
  static match::TurnDisplay& TurnTexts(platform::Scene& scene, platform::GameObject& canvas, match::Opponent opponent);
  // "POT" over the prize; returns the amount text.
  static platform::Text& Pot(platform::Scene& scene, platform::GameObject& canvas);
  static match::WinnerScreen& Winner(platform::Scene& scene, platform::GameObject& canvas, match::Opponent opponent,
                                     std::function<std::int64_t()> prizeCoins);
  // The music and settings buttons above LEAVE; the settings hold the ball-colour setting.
  static void SideButtons(platform::Scene& scene, platform::GameObject& canvas);
  // The LEAVE button and the question it asks; `leave` runs on the answer "Leave".
  static match::LeaveQuestion& Leave(platform::Scene& scene, platform::GameObject& canvas, std::function<void()> leave,
                                     std::function<bool()> feeTaken);
};

}  // namespace scenes
