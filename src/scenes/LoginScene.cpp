/*
 * Builds the start screen, where a player types a name and picks online or offline play. Build
 * lays out the fields first, then one plain object that carries the bank, the network manager and
 * the login component, and gives the login references to the name, error and status fields. The
 * buttons come last because their listeners capture the login. Both play buttons end in the same
 * LoginToMaster call and differ in one flag, while erasing goes through a confirmation panel
 * first.
 */
#include "scenes/LoginScene.hpp"

#include "economy/Bank.hpp"
#include "front/Login.hpp"
#include "front/NetworkManager.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

// The offline flag is fixed for the button when its listener is made. The login is held as a Ref
// and looked up at the press, so a press after the login is gone does nothing.
void PlayButton(Scene& scene, GameObject& panel, front::Login& login, const MenuButtonSpec& desc, bool offline) {
  Button& button = MenuKit::Button(scene, panel, desc);
  button.onClick.AddListener([ref = RefTo(login), offline] {
    if (front::Login* alive = ref.Get()) alive->LoginToMaster(offline);
  });
}

}  // namespace

void LoginScene::Build(Scene& scene) {
  GameObject& root = MenuKit::Screen(scene, "BREAKSHOT");
  MakeText(scene, root,
           {.name = "Subtitle",
            .rect = RectSpec::TopCenter({0, -110}, {800, 50}),
            .text = "Eight-ball pool",
            .style = {.size = 32, .align = HorizontalAlign::Center, .shadow = true}});
  GameObject& panel = MakeImage(scene, root,
                                {.name = "Login Panel",
                                 .rect = RectSpec::At({0, -50}, {640, 400}),
                                 .color = {0.02f, 0.1f, 0.07f, 0.9f},
                                 .cornerRadius = 24})
                          .GetObject();
  MakeText(scene, panel,
           {.name = "Prompt",
            .rect = RectSpec::TopCenter({0, -24}, {560, 44}),
            .text = "Your name",
            .style = {.size = 30, .align = HorizontalAlign::Center, .bold = true}});
  InputField& name = MakeInputField(scene, panel,
                                    {.name = "Username",
                                     .rect = RectSpec::TopCenter({0, -80}, {520, 72}),
                                     .placeholder = "Type a name...",
                                     .characterLimit = 12,
                                     .style = {.size = 32, .color = Color::Black()}});
  Text& error = MenuKit::ErrorField(scene, panel, RectSpec::TopCenter({0, -165}, {560, 44}));
  // The heights fit the 400-high panel without overlap: the play buttons reach 30 + 90 = 120 from
  // its bottom, the status runs from 122 to 182, and the error line ends 165 + 44 = 209 below the
  // top, which is 191 from the bottom.
  Text& status = MakeText(scene, panel,
                          {.name = "Status",
                           .rect = RectSpec::BottomCenter({0, 122}, {600, 60}),
                           .style = {.size = 22, .align = HorizontalAlign::Center, .wrap = true, .shadow = true}});

  // The text fields must exist before this point, because their references are stored in the login
  // here.
  GameObject& loginObject = scene.CreateObject("Login");
  loginObject.AddComponent<economy::Bank>();
  loginObject.AddComponent<front::NetworkManager>();
  auto& login = loginObject.AddComponent<front::Login>();
  login.usernameInput = RefTo(name);
  login.errorUI = RefTo(error);
  login.statusUI = RefTo(status);

  PlayButton(scene, panel, login,
             {.name = "Play Online",
              .label = "PLAY ONLINE",
              .rect = RectSpec::BottomCenter({-140, 30}, {260, 90}),
              .face = "ButtonBlue"},
             false);
  PlayButton(scene, panel, login,
             {.name = "Play Offline",
              .label = "PLAY OFFLINE",
              .rect = RectSpec::BottomCenter({140, 30}, {260, 90}),
              .face = "ButtonGreen"},
             true);
  Button& erase = MenuKit::Button(scene, root,
                                  {.name = "Erase Progress",
                                   .label = "Erase progress",
                                   .rect = RectSpec::Anchored({0, 0}, {20, 20}, {230, 60}),
                                   .face = "ButtonRed",
                                   .labelSize = 24});
  // DeleteAll hangs on the panel's "Erase" choice; the red button merely opens the panel.
  GameObject& confirm = MenuKit::Confirmation(scene, root, "Erase every coin, cue and setting of this device?", "Erase",
                                              [ref = RefTo(login)] {
                                                if (front::Login* alive = ref.Get()) alive->DeleteAll();
                                              });
  MenuKit::Shows(erase, confirm);
  MenuKit::Music(scene);
}

}  // namespace scenes
