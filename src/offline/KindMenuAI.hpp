#pragma once
// Offline match against the computer: settling solids and stripes. While the groups are open
// (the match state's groupsOpen) the next pocketed ball gives its group to the human seat.
#include "match/BoardLink.hpp"
#include "platform/core/Component.hpp"

namespace offline {

class KindMenuAI : public platform::Component {
 public:
  bool messageDisplayed = false;

  void ChooseSolid();
  void ChooseStripes();
  // Exchanges the seats' groups; every rack recounts from the pocketed balls, so each count
  // follows its group across however many icons were lit.
  void InverseKinds();
  void DisplayMessage();

 private:
  void ChooseFor(bool stripe);

  match::BoardLink board;
};

}  // namespace offline
