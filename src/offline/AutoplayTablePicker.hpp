#pragma once
// The autoplay bot's hand in the offline table choice: a moment after the scene starts it taps a
// table it can afford (the 100 and the 500 table in turn), or the run's one table, its purse
// topped up to the fee. With too little money for any table it goes straight to the match, as
// the online fall-back does.
#include <cstdint>

#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"

namespace offline {

class AutoplayTablePicker : public platform::Component {
 public:
  static constexpr double kPauseSeconds = 0.5;
  static constexpr const char* kMatchScene = flow::SceneNames::kAI;

  // The table button for a fee is the object named "Play" followed by the fee.
  static std::int32_t ChooseWage(std::int32_t balance, std::size_t matchesPlayed);

  void Start() override;

 private:
  platform::Routine PickTable();
  void Tap(std::int32_t wage);
};

}  // namespace offline
