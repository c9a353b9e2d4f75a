#pragma once
// The six offline tables: each checks the balance against its wage, hands the wage to the offline
// match and loads "AI". The cheapest table marks the beginner flag "Category", which the scene
// clears whenever it starts.
#include <cstdint>

#include "flow/SceneNames.hpp"
#include "match/TableRules.hpp"
#include "platform/core/Component.hpp"

namespace front {

class AILoader : public platform::Component {
 public:
  static constexpr const char* kMatchScene = flow::SceneNames::kAI;

  void Start() override;
  void LoadAIWage1();
  void LoadAIWage2();
  void LoadAIWage3();
  void LoadAIWage4();
  void LoadAIWage5();
  void LoadAIWage6();

  match::WageTiers wages;  // scene: the six tables' wages

 private:
  void LoadWithWage(std::int32_t wage, bool beginner);
};

}  // namespace front
