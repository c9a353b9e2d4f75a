/*
 * Sets up the advertising-consent question: a panel with two answers and a policy link, and a
 * GDPRConsent component that holds the panel's handle. Each answer passes its own constant to
 * SetGdprConsentValue. Whether the question is asked is not decided here; the panel is left
 * hidden. The AdsManager template is registered first, before the scene's objects are made.
 */
#include "scenes/ConsentScene.hpp"

#include "ads/AdsManager.hpp"
#include "ads/GDPRConsent.hpp"
#include "ads/Policy.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

constexpr const char* kPolicyAddress = "https://breakshot.example/privacy";

void RegisterAdsManagerTemplate(Scene& scene) {
  // Registers a recipe, not an object: an AdsManager is made when the template is used, in the
  // scene passed as s. The lambda captures nothing, so it does not depend on the scene that
  // registered it.
  scene.RegisterTemplate("AdsManager", [](Scene& s) -> GameObject& {
    GameObject& object = s.CreateObject("AdsManager");
    object.AddComponent<ads::AdsManager>();
    return object;
  });
}

void Choice(Scene& scene, GameObject& panel, ads::GDPRConsent& consent, const MenuButtonSpec& desc, int value) {
  Button& button = MenuKit::Button(scene, panel, desc);
  // Holds a Ref and a copy of value, not the reference parameter: a press after the component is
  // gone gets null from ref.Get() and does nothing.
  button.onClick.AddListener([ref = RefTo(consent), value] {
    if (ads::GDPRConsent* alive = ref.Get()) alive->SetGdprConsentValue(value);
  });
}

}  // namespace

void ConsentScene::Build(Scene& scene) {
  RegisterAdsManagerTemplate(scene);
  GameObject& root = MenuKit::Screen(scene, "BREAKSHOT");
  GameObject& menu = MakeImage(scene, root,
                               {.name = kMenuName,
                                .rect = RectSpec::At({0, -30}, {900, 500}),
                                .color = {0.02f, 0.1f, 0.07f, 0.92f},
                                .cornerRadius = 24})
                         .GetObject();
  MakeText(scene, menu,
           {.name = "Question",
            .rect = RectSpec::TopCenter({0, -30}, {800, 190}),
            .text = "We care about your privacy.\nMay we use your data to show you advertisements that suit your "
                    "interests? Either way the game stays free.",
            .style = {.size = 30, .align = HorizontalAlign::Center, .wrap = true, .shadow = true}});
  auto& consent = scene.CreateObject("GDPR").AddComponent<ads::GDPRConsent>();
  consent.gdprMenu = menu.Handle();
  Choice(scene, menu, consent,
         {.name = "Personalised",
          .label = "Yes, personalise",
          .rect = RectSpec::At({-200, -40}, {360, 90}),
          .face = "ButtonGreen"},
         ads::GDPRConsent::kPersonalised);
  Choice(scene, menu, consent,
         {.name = "Non-personalised",
          .label = "No, thanks",
          .rect = RectSpec::At({200, -40}, {360, 90}),
          .face = "ButtonBlue"},
         ads::GDPRConsent::kNonPersonalised);
  Button& policyLink = MenuKit::Button(scene, menu,
                                       {.name = "Policy",
                                        .label = "Privacy policy",
                                        .rect = RectSpec::BottomCenter({0, 30}, {300, 64}),
                                        .face = "ButtonGrey",
                                        .labelSize = 26});
  auto& policy = policyLink.GetObject().AddComponent<ads::Policy>();
  policy.url = kPolicyAddress;
  policyLink.onClick.AddListener(RefTo(policy), &ads::Policy::UrlInfo);
  // The consent component is on the separate "GDPR" object, so hiding the panel does not switch it
  // off, and it keeps gdprMenu to show the panel with.
  menu.SetActive(false);
}

}  // namespace scenes
