#include "front/Login.hpp"

#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "front/NetworkManager.hpp"
#include "front/Username.hpp"
#include "platform/App.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace front {

using economy::SavedData;

void Login::Start() {
  if (platform::InputField* field = usernameInput.Get()) field->SetText(SavedData::GetUsername(GetApp().Store()));
  if (!NetworkManager::TakeDisconnectNote(GetApp())) return;
  const bool lost = GetApp().Network().LastDisconnectCause() == platform::DisconnectCause::Lost;
  Show(statusUI, lost ? kLostNote : kDisconnectedNote);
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
  SavedData::SaveFirstLogin(store, 1);
}

void Login::Show(const platform::Ref<platform::Text>& field, const char* text) {
  if (platform::Text* shown = field.Get()) shown->SetText(text);
}

}  // namespace front
