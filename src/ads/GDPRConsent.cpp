/*
 * Asks for consent and remembers the answer. Start shows the menu unless the store already holds
 * the answered marker; SetGdprConsentValue stores the answer and the marker. Both routes end in
 * PassOn, which creates the ads manager if there is none and loads the next scene.
 */
#include "ads/GDPRConsent.hpp"

#include "ads/AdsManager.hpp"
#include "platform/App.hpp"

namespace ads {

void GDPRConsent::Start() {
  platform::KeyValueStore& store = GetApp().Store();
  // Must come before the marker is read: it wipes the whole store, earlier consent included.
  if (resetAll) store.DeleteAll();
  if (store.GetInt(kMarkerKey) == kAnswered) {
    PassOn();
    return;
  }
  if (platform::GameObject* menu = gdprMenu.Get()) menu->SetActive(true);
}

void GDPRConsent::SetGdprConsentValue(int val) {
  platform::KeyValueStore& store = GetApp().Store();
  store.SetInt(AdsManager::kConsentValueKey, val);
  store.SetInt(kMarkerKey, kAnswered);
  PassOn();
}

void GDPRConsent::PassOn() {
  if (platform::GameObject* menu = gdprMenu.Get()) menu->SetActive(false);
  // One manager serves the whole run, however often this scene comes round.
  if (!AdsManager::Instance(GetApp())) GetScene().Instantiate(adsManager);
  GetApp().Scenes().LoadNextScene();
}

}  // namespace ads
