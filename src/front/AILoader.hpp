#pragma once
// The offline tables (match::TableTiers): each checks the balance against its fee, hands the fee
// to the offline match and loads "AI". The beginners' table marks the flag "Category", which the
// scene clears whenever it starts.
#include "flow/SceneNames.hpp"
#include "match/TableTiers.hpp"
#include "platform/core/Component.hpp"

namespace front {

class AILoader : public platform::Component {
 public:
  static constexpr const char* kMatchScene = flow::SceneNames::kAI;

  void Start() override;
  // Bound to the table's button.
  void Load(const match::TableTier& table);
};

}  // namespace front
