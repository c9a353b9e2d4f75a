/*
 * Registers the game's pictures, sounds and house advertisements with an app, keeping the done
 * flag in that app's own context, so another app still gets its own set.
 */
#include "art/GameArt.hpp"

#include "art/GameClips.hpp"
#include "art/GamePictures.hpp"
#include "art/HouseAdArt.hpp"
#include "platform/App.hpp"

namespace art {

namespace {
struct Installed {
  bool done = false;
};
}  // namespace

void GameArt::Install(platform::App& app) {
  Installed& installed = app.Context().Get<Installed>();
  if (installed.done) return;
  GamePictures::Install(app.GetRenderer().Pictures());
  GameClips::Install(app.GetAudio().Clips());
  HouseAdArt::Install(app.Ads().Stage(), app.GetRenderer().Pictures());
  installed.done = true;
}

}  // namespace art
