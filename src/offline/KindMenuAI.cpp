#include "offline/KindMenuAI.hpp"

#include <algorithm>
#include <vector>

#include "offline/BallUITextureAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Scene.hpp"

namespace offline {

namespace {
PlayerAI* HumanSeat(const platform::Scene& scene) {
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    if (seat->isLocal) return seat;
  }
  return nullptr;
}

BallsUIAI* RackOf(const platform::Scene& scene, std::int32_t seat) {
  for (BallsUIAI* rack : scene.FindObjectsOfType<BallsUIAI>()) {
    if (rack->player == seat) return rack;
  }
  return nullptr;
}

std::vector<match::BallColor> LitColors(const BallsUIAI* rack) {
  std::vector<match::BallColor> lit;
  if (!rack) return lit;
  for (const BallUITextureAI* icon : rack->Icons()) {
    if (icon->scored) lit.push_back(icon->ballColor);
  }
  return lit;
}

void LightColors(BallsUIAI* rack, const std::vector<match::BallColor>& colors) {
  if (!rack) return;
  for (BallUITextureAI* icon : rack->Icons()) {
    if (std::find(colors.begin(), colors.end(), icon->ballColor) != colors.end()) icon->EnableTexture();
  }
}
}  // namespace

void KindMenuAI::ChooseSolid() { ChooseFor(false); }

void KindMenuAI::ChooseStripes() { ChooseFor(true); }

// The pocketed ball's group goes to the human, whichever seat shot it.
void KindMenuAI::ChooseFor(bool stripe) {
  const PlayerAI* human = HumanSeat(GetScene());
  const match::BallKind wanted = stripe ? match::BallKind::stripe : match::BallKind::solid;
  const match::BallKind current = human ? human->GetBallKind() : match::BallKind::solid;
  if (current != wanted) InverseKinds();
  choseKind = true;
  choosing = false;
  DisplayMessage();
}

void KindMenuAI::InverseKinds() {
  BallsUIAI* rack1 = RackOf(GetScene(), 1);
  BallsUIAI* rack2 = RackOf(GetScene(), 2);
  const std::vector<match::BallColor> lit1 = LitColors(rack1);
  const std::vector<match::BallColor> lit2 = LitColors(rack2);
  for (BallsUIAI* rack : {rack1, rack2}) {
    if (!rack) continue;
    for (BallUITextureAI* icon : rack->Icons()) icon->DisableTexture();
    for (BallUITextureAI* icon : rack->Icons()) {
      if (icon->ballKind == match::BallKind::solid) {
        icon->SetStripeTexture();
      } else {
        icon->SetSolidTexture();
      }
    }
  }
  LightColors(rack1, lit2);
  LightColors(rack2, lit1);
}

void KindMenuAI::DisplayMessage() {
  if (messageDisplayed) return;
  if (PlayerAI* human = HumanSeat(GetScene())) {
    human->SetInfoUIText_Local(human->GetBallKind() == match::BallKind::stripe ? "You are Stripes!" : "You are Solid!");
  }
  messageDisplayed = true;
}

}  // namespace offline
