/*
 * Prepares the player's name and starting gift, then takes them online or offline. Start refills
 * the name field from the store and, when a lost connection left a note, shows the reason worded
 * by NoteFor. LoginToMaster stores the trimmed name, lets PayStartingGiftOnce run and only then
 * sets the client's mode, so both paths leave with the same saved state.
 */
#include "front/Login.hpp"

#include <optional>
#include <string_view>

#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "front/NetworkManager.hpp"
#include "front/Username.hpp"
#include "platform/App.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "referee/MatchCalls.hpp"

namespace front {

using economy::SavedData;

void Login::Start() {
  if (platform::InputField* field = usernameInput.Get()) field->SetText(SavedData::GetUsername(GetApp().Store()));
  // Taking the note empties it, so a later visit to this screen does not repeat an old reason.
  const std::optional<std::string> reason = NetworkManager::TakeDisconnectNote(GetApp());
  if (!reason) return;
  Show(statusUI, NoteFor(GetApp().Network().LastDisconnectCause(), *reason));
}

std::string Login::NoteFor(platform::DisconnectCause cause, const std::string& reason) {
  const std::string_view prefix = kClosedByServicePrefix;
  if (reason.starts_with(prefix)) {
    const std::string why = reason.substr(prefix.size());
    // The update notice stands alone; other service reasons follow kClosedNote, so a reason of
    // "full" reads "The game service closed the connection: full".
    return why == referee::MatchCalls::kUpdateNeeded ? why : kClosedNote + why;
  }
  return cause == platform::DisconnectCause::Lost ? kLostNote : kDisconnectedNote;
}

void Login::LoginToMaster(bool offline) {
  platform::InputField* field = usernameInput.Get();
  if (!field) return;
  const std::string name = Username::Trimmed(field->GetText());
  if (name.empty()) {
    Show(errorUI, kEmptyNameRefusal);
    return;
  }
  Show(errorUI, "");
  // Saved before connecting, because NetworkManager::Connect reads the player name back from the
  // store.
  SavedData::SaveUsername(GetApp().Store(), name);
  PayStartingGiftOnce();
  platform::NetworkClient& client = GetApp().Network();
  if (offline) {
    client.SetOfflineMode(true);
    GetApp().Scenes().LoadScene(NetworkManager::kMenuScene);
    return;
  }
  client.SetOfflineMode(false);
  if (NetworkManager* network = GetScene().FindObjectOfType<NetworkManager>()) {
    network->ConnectToMasterServer();
    Show(statusUI, kConnectingNote);
  } else {
    GetLog().Error("the login scene has no NetworkManager to connect with");
  }
}

void Login::DeleteAll() { GetApp().Store().DeleteAll(); }

void Login::PayStartingGiftOnce() {
  platform::KeyValueStore& store = GetApp().Store();
  if (SavedData::GetFirstLogin(store) != 0) return;
  economy::Bank* bank = GetScene().FindObjectOfType<economy::Bank>();
  if (!bank) bank = &GetObject().AddComponent<economy::Bank>();
  bank->AddCoins(kStartingGift);
  SavedData::SaveCue_1_Status(store, kCueOwnedAndInUse);
  // Written last: this flag is what stops a second gift, so it is set only after the coins and the
  // cue.
  SavedData::SaveFirstLogin(store, 1);
}

void Login::Show(const platform::Ref<platform::Text>& field, const std::string& text) {
  if (platform::Text* shown = field.Get()) shown->SetText(text);
}

}  // namespace front
