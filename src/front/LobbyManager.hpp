#pragma once
// The online tables (match::TableTiers). Each checks the balance it demands, joins its lobby and
// starts the loading screen; the match plays for its lobby's stakes.
#include "match/TableTiers.hpp"
#include "platform/core/Component.hpp"

namespace front {

class LobbyManager : public platform::Component {
 public:
  // Bound to the table's button.
  void Play(const match::TableTier& table);
};

}  // namespace front
