#pragma once
// Marks an object as shared over the network. A view has an id that is the same on every device in
// the room: scene views are numbered when their scene loads (or set by the scene), views of objects
// created over the network get ids the service hands to their creator. Components register the
// remote methods they answer on their object's view, then anyone may call them:
//
//   view.RegisterRpc("SetId_RPC", *this, &Player::SetId_RPC);
//   platform::RemoteCall(view, "SetId_RPC", platform::Delivery::AllBuffered, 2);
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/net/RpcTable.hpp"
#include "platform/net/protocol/Delivery.hpp"
#include "platform/net/protocol/NetValue.hpp"

namespace platform {

class NetworkClient;

class NetworkView : public Component {
 public:
  std::int32_t ViewId() const { return viewId; }
  bool IsSceneView() const { return sceneView; }
  // The creator's actor number; for a scene view the room's master client.
  std::int32_t OwnerActor() const;
  // This device owns the view (always true offline).
  bool IsMine() const;

  // For scene builders: a fixed id (below kViewBlock) instead of the load-order number.
  void SetSceneViewId(std::int32_t id);

  template <class C, class... A>
  void RegisterRpc(std::string method, C& component, void (C::*handler)(A...), RpcKind kind = RpcKind::Plain) {
    rpcs.Add(std::move(method), component, handler, kind);
  }
  const RpcTable& Rpcs() const { return rpcs; }

  // Calls the method on this view on the devices the delivery names.
  void Call(std::string_view method, Delivery delivery, const NetArgs& args);

  // State streaming: sent to the other devices on the same ordered stream as the calls.
  void SendState(NetArgs values);
  void SetStateHandler(Component& component, std::function<void(const NetArgs&)> handler);
  void ApplyState(const NetArgs& values) const;

  void OnDestroy() override;

 private:
  friend class NetworkClient;
  NetworkClient& Client() const;

  std::int32_t viewId = 0;
  std::int32_t ownerActor = 0;
  bool sceneView = true;
  RpcTable rpcs;
  Ref<Component> stateTarget;
  std::function<void(const NetArgs&)> stateHandler;
};

template <class... A>
void RemoteCall(NetworkView& view, std::string_view method, Delivery delivery, A&&... args) {
  view.Call(method, delivery, NetArgs{ToNetValue(std::forward<A>(args))...});
}

}  // namespace platform
