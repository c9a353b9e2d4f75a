/*
 * Assembles the widgets that menu screens have in common and wires their presses. A scene calls
 * Screen first and passes the canvas object it returns as the parent of the other pieces, which
 * are laid out against that parent's edges. Faces and icons are looked up by name in the app's
 * picture library, so the art has to be installed before a builder runs. Press callbacks keep
 * handles instead of references and check them on each press, so a press that outlives its target
 * does nothing.
 */
#include "scenes/MenuKit.hpp"

#include "art/GameClips.hpp"
#include "economy/BankDisplay.hpp"
#include "economy/SaveWarning.hpp"
#include "front/BGSoundScript.hpp"
#include "front/LevelManager.hpp"
#include "front/TableGate.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

// The images are made from back to front: the background, then the bar, then the title over it.
// titleY counts down from the top edge as a negative number: the default of -14 with a height of
// 68 ends at 82, inside the 96-unit bar, while -104 starts the title 8 units below the bar.
GameObject& MenuKit::Screen(Scene& scene, const std::string& title, float titleY) {
  scene.CreateObject("Main Camera");
  GameObject& root = MakeCanvas(scene, {.name = "Canvas"}).GetObject();
  MakeImage(scene, root, {.name = "Background", .rect = RectSpec::Stretch(), .color = {0.04f, 0.22f, 0.15f, 1}});
  // The anchors already span the parent's width, so the 0 in the size adds nothing to it and only
  // the height is fixed.
  MakeImage(scene, root,
            {.name = "Top Bar",
             // Edge to edge on every screen shape.
             .rect = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 96}},
             .color = {0.02f, 0.1f, 0.07f, 0.85f},
             .raycastTarget = false});
  MakeText(scene, root,
           {.name = "Title",
            .rect = RectSpec::TopCenter({0, titleY}, {440, 68}),
            .text = title,
            .style = {.size = 46, .color = kGold, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  return root;
}

// The white tint leaves the face picture's own colours unchanged. Inside this class the plain
// names Button and Picture mean these member functions, which is why the bodies below write
// platform::Button for the type.
Button& MenuKit::Button(Scene& scene, GameObject& parent, const MenuButtonSpec& desc) {
  return MakeButton(
      scene, parent,
      {.name = desc.name,
       .rect = desc.rect,
       .label = desc.label,
       .picture = Picture(scene, desc.face),
       .color = Color::White(),
       .labelStyle = {.size = desc.labelSize, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
}

// The coin and the amount are children of the badge and move with it, but the warning hangs from
// the parent, because it is wider than the badge. The badge ends 80 units below the top (16 + 64)
// and the warning starts at 84; keep these in step when resizing either.
void MenuKit::BalanceBadge(Scene& scene, GameObject& parent) {
  GameObject& badge = MakeImage(scene, parent,
                                {.name = "Balance",
                                 .rect = RectSpec::Anchored({1, 1}, {-20, -16}, {260, 64}),
                                 .color = {0, 0, 0, 0.55f},
                                 .cornerRadius = 32,
                                 .raycastTarget = false})
                          .GetObject();
  MakeImage(scene, badge,
            {.name = "Coin",
             .rect = RectSpec::Anchored({0, 0.5f}, {8, 0}, {52, 52}),
             .picture = Picture(scene, "Coin"),
             .raycastTarget = false,
             .preserveAspect = true});
  // No text is given here or for the warning below; the component added to each object supplies
  // it.
  Text& amount = MakeText(scene, badge,
                          {.name = "Coins",
                           .rect = RectSpec::Anchored({1, 0.5f}, {-18, 0}, {180, 56}),
                           .style = {.size = 34, .color = kGold, .align = HorizontalAlign::Right, .bold = true}});
  amount.GetObject().AddComponent<economy::BankDisplay>();
  MakeText(scene, parent,
           {.name = "SaveWarning",
            .rect = RectSpec::Anchored({1, 1}, {-20, -84}, {420, 32}),
            .style = {.size = 22, .color = kError, .align = HorizontalAlign::Right, .bold = true}})
      .GetObject()
      .AddComponent<economy::SaveWarning>();
}

platform::Button& MenuKit::BackButton(Scene& scene, GameObject& parent, const std::string& sceneName) {
  platform::Button& back =
      MakeButton(scene, parent,
                 {.name = "Back",
                  .rect = RectSpec::Anchored({0, 1}, {20, -16}, {150, 64}),
                  .label = "Back",
                  .picture = Picture(scene, "ButtonGrey"),
                  .color = Color::White(),
                  .labelStyle = {.size = 28, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  // The loader sits on the button's own object, so the two share one lifetime.
  auto& loader = back.GetObject().AddComponent<front::LevelManager>();
  // The scene name is copied into the callback, since the caller's string may be gone by the time
  // of the press.
  back.onClick.AddListener([ref = RefTo(loader), sceneName] {
    if (front::LevelManager* alive = ref.Get()) alive->LoadLevel(sceneName);
  });
  return back;
}

// The field starts without text. The tag is TableGate's own constant, so the field and the code
// that looks for it cannot drift apart.
Text& MenuKit::ErrorField(Scene& scene, GameObject& parent, RectSpec rect) {
  Text& field = MakeText(
      scene, parent,
      {.name = "Error",
       .rect = rect,
       // A refusal longer than the field goes on a second line, not off the screen.
       .style = {
           .size = 30, .align = HorizontalAlign::Center, .wrap = true, .bold = true, .outline = true, .fit = true}});
  field.color = kError;
  field.GetObject().SetTag(front::TableGate::kErrorTag);
  return field;
}

// The panel, the question and both buttons are all children of the shade, so switching the shade
// on or off shows or hides everything at once. Build it after the parent's other contents so that
// it lies over them. `confirmed` must hold a function, because it is called without a check.
GameObject& MenuKit::Confirmation(Scene& scene, GameObject& parent, const std::string& question,
                                  const std::string& confirmLabel, std::function<void()> confirmed) {
  GameObject& shade =
      MakeImage(scene, parent, {.name = "Confirmation", .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.7f}})
          .GetObject();
  GameObject& panel =
      MakeImage(scene, shade,
                {.name = "Panel", .rect = RectSpec::At({0, 0}, {620, 300}), .color = kPanel, .cornerRadius = 24})
          .GetObject();
  MakeText(scene, panel,
           {.name = "Question",
            .rect = RectSpec::TopCenter({0, -30}, {560, 120}),
            .text = question,
            .style = {.size = 30, .align = HorizontalAlign::Center, .wrap = true, .shadow = true}});
  platform::Button& yes = Button(scene, panel,
                                 {.name = "Confirm",
                                  .label = confirmLabel,
                                  .rect = RectSpec::BottomCenter({-140, 30}, {250, 80}),
                                  .face = "ButtonRed",
                                  .labelSize = 26});
  platform::Button& no = Button(scene, panel,
                                {.name = "Cancel",
                                 .label = "Cancel",
                                 .rect = RectSpec::BottomCenter({140, 30}, {250, 80}),
                                 .face = "ButtonGrey",
                                 .labelSize = 26});
  // Both buttons get their own copy of this callback, so it holds a handle by value and nothing
  // from this call's stack.
  const Ref<GameObject> handle = shade.Handle();
  auto hide = [handle] {
    if (GameObject* alive = handle.Get()) alive->SetActive(false);
  };
  // Hiding comes first, so that whatever `confirmed` does has the last word: if it shows this
  // panel again, the panel stays up.
  yes.onClick.AddListener([hide, confirmed = std::move(confirmed)] {
    hide();
    confirmed();
  });
  no.onClick.AddListener(hide);
  shade.SetActive(false);
  return shade;
}

// The counterpart of Confirmation: pass the object that returned as `shown`. Pressing again while
// it is visible changes nothing.
void MenuKit::Shows(platform::Button& button, GameObject& shown) {
  button.onClick.AddListener([handle = shown.Handle()] {
    if (GameObject* alive = handle.Get()) alive->SetActive(true);
  });
}

void MenuKit::Music(Scene& scene) {
  GameObject& player = scene.CreateObject("Background Music");
  // The script first, so a second copy is silenced before its source could start.
  player.AddComponent<front::BGSoundScript>();
  AudioSource& source = player.AddComponent<AudioSource>();
  // The clip is looked up once, here, so it must already be in the library; SceneCatalog installs
  // the art before it runs a scene's builder.
  source.clip = scene.GetApp().GetAudio().Clips().Get(art::GameClips::kMusic);
  source.loop = true;
  source.music = true;
  source.SetVolume(0.6f);
}

Picture MenuKit::Picture(Scene& scene, const std::string& name) {
  return scene.GetApp().GetRenderer().Pictures().Get(name);
}

}  // namespace scenes
