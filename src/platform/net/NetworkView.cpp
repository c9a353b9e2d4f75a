/*
 * Joins an object's view to the device's network client: calls, state, scene ids and removal go
 * out with the view itself as argument, and state comes in through ApplyState to the single
 * handler set here.
 */
#include "platform/net/NetworkView.hpp"

#include "platform/core/DeviceServices.hpp"
#include "platform/net/NetworkClient.hpp"

namespace platform {

NetworkClient& NetworkView::Client() const { return Services().network; }

// Looked up on each call, not stored, so a scene view's answer follows the room's current master.
std::int32_t NetworkView::OwnerActor() const { return sceneView ? Client().MasterActor() : ownerActor; }

bool NetworkView::IsMine() const {
  const NetworkClient& client = Client();
  if (client.OfflineMode()) return true;
  return sceneView ? client.IsMasterClient() : client.InRoom() && ownerActor == client.LocalActor();
}

void NetworkView::SetSceneViewId(std::int32_t id) { Client().RegisterSceneView(*this, id); }

void NetworkView::Call(std::string_view method, Delivery delivery, const NetArgs& args) {
  Client().Call(*this, method, delivery, args);
}

void NetworkView::SendState(NetArgs values) { Client().SendState(*this, std::move(values)); }

void NetworkView::SetStateHandler(Component& component, std::function<void(const NetArgs&)> handler) {
  stateTarget = RefTo(component);
  stateHandler = std::move(handler);
}

// Ignored without a handler or once its component is gone, since the handler may well use that
// component.
void NetworkView::ApplyState(const NetArgs& values) const {
  if (stateHandler && !stateTarget.IsGone()) stateHandler(values);
}

void NetworkView::OnDestroy() { Client().Unregister(*this); }

}  // namespace platform
