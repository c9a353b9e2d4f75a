#include "front/AILoader.hpp"

#include "front/TableGate.hpp"
#include "offline/GameManagerAI.hpp"
#include "platform/App.hpp"

namespace front {

void AILoader::Start() { GetApp().Store().SetInt(kCategoryKey, 0); }

void AILoader::LoadAIWage1() { LoadWithWage(wage1, true); }
void AILoader::LoadAIWage2() { LoadWithWage(wage2, false); }
void AILoader::LoadAIWage3() { LoadWithWage(wage3, false); }
void AILoader::LoadAIWage4() { LoadWithWage(wage4, false); }
void AILoader::LoadAIWage5() { LoadWithWage(wage5, false); }
void AILoader::LoadAIWage6() { LoadWithWage(wage6, false); }

void AILoader::LoadWithWage(std::int32_t wage, bool beginner) {
  platform::App& app = GetApp();
  if (!TableGate::Admit(app, wage)) return;
  if (beginner) app.Store().SetInt(kCategoryKey, 1);
  offline::GameManagerAI::wageAI(app) = wage;
  app.Scenes().LoadScene(kMatchScene);
}

}  // namespace front
