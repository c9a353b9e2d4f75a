#pragma once
// Offline match against the computer: the solids-and-stripes state. While the groups are
// ambiguous the next pocketed ball gives its group to the human seat.
#include "platform/core/Component.hpp"

namespace offline {

class KindMenuAI : public platform::Component {
 public:
  bool choseKind = false;
  bool choosing = false;
  bool messageDisplayed = false;

  void ChooseSolid();
  void ChooseStripes();
  // Exchanges the racks' groups and carries every lit icon across, so each rack still counts
  // the pocketed balls of the group it now shows.
  void InverseKinds();
  void DisplayMessage();

 private:
  void ChooseFor(bool stripe);
};

}  // namespace offline
