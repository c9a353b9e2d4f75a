#include "shot/CueSpinShow.hpp"

#include "shot/OfflineSeats.hpp"

namespace shot {

bool CueSpinShow::MayOpen() { return OfflineSeats::HumanHoldsTurn(GetScene()); }

}  // namespace shot
