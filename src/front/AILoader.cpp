/*
 * Admits the player to an offline table and leaves the match its wage and category before changing
 * scene.
 */
#include "front/AILoader.hpp"

#include "economy/SavedData.hpp"
#include "front/TableGate.hpp"
#include "offline/GameManagerAI.hpp"
#include "platform/App.hpp"

namespace front {

void AILoader::Start() { GetApp().Store().SetInt(economy::SavedData::CATEGORY_KEY, 0); }

void AILoader::Load(const match::TableTier& table) {
  platform::App& app = GetApp();
  if (!TableGate::Admit(app, table.demanded)) return;
  // Other tables write nothing here and rely on Start having stored 0.
  if (table.beginner) app.Store().SetInt(economy::SavedData::CATEGORY_KEY, 1);
  offline::GameManagerAI::wageAI(app) = table.fee;
  app.Scenes().LoadScene(kMatchScene);
}

}  // namespace front
