/*
 * Shows the quick chat and passes phrases through the service. WriteMessage sends only a phrase
 * number and shows nothing itself; the bubble appears when the service calls WriteMessage_RPC, on
 * the sender's device too. That call opens the bubble and starts the routine that later empties
 * it. Menu and bubble of a seat are switched together so that opening the menu hides the bubble.
 */
#include "online/Chat.hpp"

#include "online/GameManager.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/ui/Text.hpp"

namespace online {

namespace {
void Show(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void Chat::Awake() {
  auto* view = GetObject().GetComponent<platform::NetworkView>();
  platform::SceneWiring::Expect(*this, view != nullptr, "platform::NetworkView on its object");
  if (view) view->RegisterRpc(referee::MatchCalls::kPhrase, *this, &Chat::WriteMessage_RPC);
}

void Chat::Start() {
  platform::SceneWiring::Expect(*this, chatButton1 && chatButton2, "chat button of each seat");
  platform::SceneWiring::Expect(*this, chatMenu1 && chatMenu2, "chat menu of each seat");
  platform::SceneWiring::Expect(*this, chatDisplay1 && chatDisplay2, "chat bubble of each seat");
  DisableMenu(1);
  DisableMenu(2);
  const std::int32_t mine = LocalNumber();
  Show(chatButton1.Get(), mine == 1);
  Show(chatButton2.Get(), mine == 2);
}

std::int32_t Chat::LocalNumber() const {
  const GameManager* manager = GetScene().FindObjectOfType<GameManager>();
  // Without a manager the device acts as seat 1.
  return manager ? manager->localNumber : 1;
}

platform::GameObject* Chat::Bubble(std::int32_t player) const {
  // Any number other than 1 selects the second seat, so a number from the network has to be
  // checked before it gets here.
  return player == 1 ? chatDisplay1.Get() : chatDisplay2.Get();
}

platform::GameObject* Chat::Menu(std::int32_t player) const { return player == 1 ? chatMenu1.Get() : chatMenu2.Get(); }

void Chat::EnableMenu(std::int32_t player) {
  Show(Bubble(player), false);
  Show(Menu(player), true);
}

void Chat::DisableMenu(std::int32_t player) {
  Show(Menu(player), false);
  Show(Bubble(player), false);
}

void Chat::WriteMessage(std::int32_t player, std::int32_t msgNum) {
  // A player can speak only for their own seat. The seat is not sent along, since the service adds
  // it.
  if (player != LocalNumber() || msgNum < 1 || msgNum > static_cast<std::int32_t>(kPhrases.size())) return;
  if (auto* view = GetObject().GetComponent<platform::NetworkView>())
    platform::RemoteCall(*view, referee::MatchCalls::kChat, platform::Delivery::Service, msgNum);
}

void Chat::WriteMessage_RPC(std::int32_t player, std::int32_t phrase) {
  // Three conditions must hold: the service is the caller, the phrase is in the list and the seat
  // is 1 or 2. Anything else is counted and logged without touching the screen.
  const bool fromService = GetApp().Network().CallSender() == referee::MatchCalls::kServiceSender;
  const bool known = phrase >= 1 && phrase <= static_cast<std::int32_t>(kPhrases.size());
  if (!fromService || !known || (player != 1 && player != 2)) {
    ++refused;
    GetLog().Debug("refused a chat phrase " + std::to_string(phrase) + " for player " + std::to_string(player));
    return;
  }
  if (platform::GameObject* bubble = Bubble(player)) {
    if (auto* text = bubble->GetComponentInChildren<platform::Text>(true))
      text->SetText(kPhrases[static_cast<std::size_t>(phrase - 1)]);
    bubble->SetActive(true);
  }
  // Hides the menu alone; DisableMenu would also hide the bubble that was just opened.
  Show(Menu(player), false);
  StartRoutine(DeleteMessageAfterSeconds(player));
}

platform::Routine Chat::DeleteMessageAfterSeconds(std::int32_t player) {
  co_await platform::Wait{kBubbleSeconds};
  // The bubble is looked up again after the wait, as its reference may have become empty in the
  // meantime.
  if (platform::GameObject* bubble = Bubble(player)) {
    bubble->SetActive(false);
    if (auto* text = bubble->GetComponentInChildren<platform::Text>(true)) text->SetText("");
  }
}

}  // namespace online
