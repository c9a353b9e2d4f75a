/*
 * Prepares a seeded headless device and starts a bot-versus-computer match on it. Scenes, the
 * stored name and coins, both levels and the wager are all in place before "AI" starts.
 */
#include "support/LevelMatch.hpp"

#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/LevelChoice.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace testing_support {

platform::AppConfig SeededConfig(std::uint64_t seed) {
  platform::AppConfig config = QuietConfig();
  config.seed = seed;
  return config;
}

void StartLevelMatch(platform::App& app, ai::AILevel bot, ai::AILevel computer) {
  scenes::SceneCatalog::Register(app.Scenes().Table());
  economy::SavedData::SaveUsername(app.Store(), "Bot");
  // Twice the 500 wagered below, so the stored balance covers the stake.
  economy::SavedData::SaveCoins(app.Store(), 1000);
  offline::Autoplay::Install(app);
  app.Context().Get<offline::AutoplaySession>().level = bot;
  app.Context().Get<offline::LevelOverride>().computer = computer;
  offline::GameManagerAI::wageAI(app) = 500;
  app.StartScene("AI");
}

}  // namespace testing_support
