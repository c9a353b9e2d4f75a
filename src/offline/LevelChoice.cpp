#include "offline/LevelChoice.hpp"

#include "platform/App.hpp"

namespace offline {

ai::AILevel LevelChoice::Computer(platform::App& app) {
  if (const std::optional<ai::AILevel> forced = app.Context().Get<LevelOverride>().computer) return *forced;
  return Stored(app);
}

// Absent, the key reads 0: Easy, the default. A value outside the four levels (a damaged store)
// plays the default too.
static_assert(static_cast<int>(ai::AILevels::kDefault) == 0, "an absent key reads 0");

ai::AILevel LevelChoice::Stored(platform::App& app) {
  const int stored = app.Store().GetInt(ai::AILevels::kStoreKey);
  return ai::AILevels::FromIndex(stored).value_or(ai::AILevels::kDefault);
}

void LevelChoice::Store(platform::App& app, ai::AILevel level) {
  app.Store().SetInt(ai::AILevels::kStoreKey, static_cast<int>(level));
}

}  // namespace offline
