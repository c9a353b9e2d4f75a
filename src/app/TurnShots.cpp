/*
 * After a frame, compares the match display's count of moments with the last count seen, and takes
 * a picture when it has moved on.
 */
#include "app/TurnShots.hpp"

#include <filesystem>

#include "match/TurnDisplay.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace app {

namespace {
// A hidden panel counts as showing nothing, whatever its text still holds.
std::string Shown(const platform::Ref<platform::GameObject>& panel, const platform::Ref<platform::Text>& text) {
  return panel && panel->ActiveSelf() && text ? text->GetText() : "";
}
}  // namespace

void TurnShots::AfterFrame(platform::App& device) {
  if (folder.empty()) return;
  platform::Scene& scene = device.GetScene();
  const match::TurnDisplay* display = scene.FindObjectOfType<match::TurnDisplay>();
  if (!display) return;
  // Every match scene starts its display from nothing (a new one may reuse the old one's place).
  if (watched != display || display->Moments() < seenMoments) {
    watched = display;
    seenMoments = 0;
  }
  if (display->Moments() == seenMoments) return;
  // Several moments within one frame give one picture, since the count jumps to the latest: from 3
  // to 5 is a single file.
  seenMoments = display->Moments();
  std::filesystem::create_directories(folder);
  char name[32];
  // The number is not reset with the display, so it runs on across matches.
  std::snprintf(name, sizeof name, "turn-%03d.png", ++written);
  const std::string path = (std::filesystem::path(folder) / name).string();
  device.GetRenderer().WriteScreenshot(scene, path);
  std::fprintf(out, "screenshot=%s lit=%d banner=\"%s\" foul=\"%s\"\n", path.c_str(), display->LitSeat(),
               Shown(display->bannerPanel, display->bannerText).c_str(),
               Shown(display->foulPanel, display->foulText).c_str());
}

}  // namespace app
