/*
 * Sends all six table buttons through LoadWithWage, which differs between them only in the wage
 * and the beginner flag.
 */
#include "front/AILoader.hpp"

#include "economy/SavedData.hpp"
#include "front/TableGate.hpp"
#include "offline/GameManagerAI.hpp"
#include "platform/App.hpp"

namespace front {

// Without this, the flag from an earlier beginner match would still apply to the other tables.
void AILoader::Start() { GetApp().Store().SetInt(economy::SavedData::CATEGORY_KEY, 0); }

void AILoader::LoadAIWage1() { LoadWithWage(wages.wage1, true); }
void AILoader::LoadAIWage2() { LoadWithWage(wages.wage2, false); }
void AILoader::LoadAIWage3() { LoadWithWage(wages.wage3, false); }
void AILoader::LoadAIWage4() { LoadWithWage(wages.wage4, false); }
void AILoader::LoadAIWage5() { LoadWithWage(wages.wage5, false); }
void AILoader::LoadAIWage6() { LoadWithWage(wages.wage6, false); }

void AILoader::LoadWithWage(std::int32_t wage, bool beginner) {
  platform::App& app = GetApp();
  // A refused player leaves here with the flag and the wage unchanged.
  if (!TableGate::Admit(app, wage)) return;
  if (beginner) app.Store().SetInt(economy::SavedData::CATEGORY_KEY, 1);
  // Set before the scene loads, so the wage is already in place when the match starts.
  offline::GameManagerAI::wageAI(app) = wage;
  app.Scenes().LoadScene(kMatchScene);
}

}  // namespace front
