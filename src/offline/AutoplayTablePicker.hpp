#pragma once
// The autoplay bot's hand in the offline table choice: a moment after the scene starts it taps a
// table it can afford (the two cheapest of match::TableTiers in turn). With too little money for
// any table it goes straight to the match, which then plays for the fall-back's fee.
#include <cstddef>
#include <cstdint>

#include "flow/SceneNames.hpp"
#include "match/TableTiers.hpp"
#include "platform/core/Component.hpp"

namespace offline {

class AutoplayTablePicker : public platform::Component {
 public:
  static constexpr double kPauseSeconds = 0.5;
  static constexpr const char* kMatchScene = flow::SceneNames::kAI;

  // Null when the balance covers no table.
  static const match::TableTier* ChooseTable(std::int32_t balance, std::size_t matchesPlayed);

  void Start() override;

 private:
  platform::Routine PickTable();
  void Tap(const match::TableTier& table);
};

}  // namespace offline
