/*
 * Adds a component to each loaded match scene that decides frame by frame whether to cut the link.
 */
#include "app/LinkDropper.hpp"

#include <algorithm>

#include "flow/SceneNames.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"

namespace app {

void LinkDropper::Install(platform::App& app, double cutsPerMinute, std::uint64_t seed) {
  app.Scenes().AddAfterLoadListener([&app, cutsPerMinute, seed](const std::string& sceneName) {
    if (sceneName != flow::SceneNames::kGame) return;
    auto& dropper = app.GetScene().CreateObject("Link Dropper").AddComponent<LinkDropper>();
    dropper.cutsPerMinute = cutsPerMinute;
    // The frame count gives matches that load at different frames their own draws, while the seed
    // still sets them.
    dropper.random.seed(seed + app.GetClock().FrameCount());
  });
}

void LinkDropper::Update() {
  platform::NetworkClient& client = GetApp().Network();
  if (!client.InRoom() || client.Rejoining()) return;
  // At 6 cuts a minute, a frame of 1/60 s has a chance of 1 in 600.
  const double chance = cutsPerMinute / 60.0 * GetApp().GetClock().DeltaTime();
  if (std::uniform_real_distribution<double>(0.0, 1.0)(random) >= chance) return;
  // With no grace left the maximum keeps the range valid at 0.5 s.
  const double longest = std::max(kShortestOutage, kLongestOutageOfGrace * client.RejoinGraceLeft());
  client.CutLink(std::uniform_real_distribution<double>(kShortestOutage, longest)(random));
}

}  // namespace app
