/*
 * Leaves the shop for the return scene, saving nothing itself.
 */
#include "economy/CueShop.hpp"

#include "platform/App.hpp"

namespace economy {

void CueShop::GoBackToLobby() { GetApp().Scenes().LoadScene(kReturnScene); }

}  // namespace economy
