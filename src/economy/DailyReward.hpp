#pragma once
// The daily reward button: pays coinReward once a day (the date under "LAST_DATE_REWARDED", the
// day of the month under "LAST_DAY_REWARDED" as before) and announces it on a panel for a moment; a second press on the
// same day is refused.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

class DailyReward : public platform::Component {
 public:
  static constexpr const char* kRefusal = "You got daily reward today.";

  platform::Ref<platform::GameObject> rewardGO;  // scene
  platform::Ref<platform::Text> rewardText;      // scene
  platform::Ref<platform::Text> errorUI;         // scene
  float delayOfRewardAnimation = 2.0f;
  std::int32_t coinReward = 50000;
  std::int32_t lastDay = 0;

  void GetDailyReward();

 private:
  platform::Routine Reward();
};

}  // namespace economy
