#include "match/WinnerScreen.hpp"

#include "platform/ui/Text.hpp"

namespace match {

void WinnerScreen::Start() {
  if (panel) panel->SetActive(false);
}

void WinnerScreen::Show(std::string_view winnerTitle, std::string_view prizeLine) {
  if (title) title->SetText(winnerTitle);
  if (prize) prize->SetText(prizeLine);
  if (panel) panel->SetActive(true);
}

}  // namespace match
