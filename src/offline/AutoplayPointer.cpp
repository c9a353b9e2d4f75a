/*
 * Finds the screen point of a widget or of an advertisement card's close button and injects a
 * press and a release there, so a tap arrives through the same input as a real pointer.
 */
#include "offline/AutoplayPointer.hpp"

#include "platform/App.hpp"
#include "platform/ads/HouseAdCard.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace offline {

void AutoplayPointer::Tap(platform::App& app, platform::Vec2 screen) {
  platform::Input& input = app.GetInput();
  // A button still held is let go where the pointer stands, before the move, so the old press does
  // not end on the new target.
  if (input.GetMouseButton()) input.InjectPointerUp(input.MousePosition());
  input.InjectPointerMove(screen);
  input.InjectPointerDown(screen);
  input.InjectPointerUp(screen);
}

bool AutoplayPointer::TapWidget(platform::App& app, const platform::GameObject& widget) {
  const auto* rect = widget.GetComponent<platform::RectTransform>();
  if (!rect) return false;
  Tap(app, rect->ScreenBounds().Center());
  return true;
}

bool AutoplayPointer::CloseAdCard(platform::App& app) {
  platform::GameObject* card = app.GetScene().Find(platform::HouseAdStage::kCardName);
  const auto* ad = card ? card->GetComponentInChildren<platform::HouseAdCard>() : nullptr;
  const platform::Button* close = ad ? ad->CloseButton() : nullptr;
  return close && TapWidget(app, close->GetObject());
}

}  // namespace offline
