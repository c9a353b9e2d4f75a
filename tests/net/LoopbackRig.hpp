#pragma once
// Devices and the room service in one process over real loopback sockets. Nothing waits on the
// machine's clock: every frame steps each device's virtual clock and polls the service once, and a
// wait is a bounded number of such frames until the expected state is reached.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/net/NetworkCallbacks.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/RoomServer.hpp"
#include "support/TestDevice.hpp"

namespace net_testing {

// Hears every notice and writes it down ("connected", "joined room", ...).
class NoticeRecorder : public platform::Component, public platform::NetworkCallbacks {
 public:
  void OnConnectedToMaster() override { notices.push_back("connected"); }
  void OnDisconnected(const std::string& reason) override {
    notices.push_back("disconnected");
    disconnectReason = reason;
  }
  void OnJoinedLobby() override { notices.push_back("joined lobby"); }
  void OnJoinedRoom() override;
  void OnJoinRandomFailed(int, const std::string&) override;
  void OnCreateRoomFailed(int code, const std::string&) override;
  void OnLeftRoom() override { notices.push_back("left room"); }
  void OnPlayerEnteredRoom(const platform::RoomPlayer& p) override;
  void OnPlayerLeftRoom(const platform::RoomPlayer& p) override;

  bool Heard(const std::string& notice) const;
  // The matchmaking reply of the game: a failed random join creates a room for two.
  bool createOnRandomFailure = false;
  // The game's room join: the match scene is loaded through the client.
  std::string sceneOnJoin;
  std::vector<std::string> notices;
  std::string disconnectReason;
  // The codes of the failures heard, in order.
  std::vector<int> failureCodes;
};

// Records every remote call it receives, with the sender, in order.
class CallProbe : public platform::Component {
 public:
  void Awake() override;
  void SetId_RPC(int id) {
    this->id = id;
    Record("SetId " + std::to_string(id));
  }
  void Note_RPC(std::string text) { Record("Note " + text); }
  void Place_RPC(platform::Vec3 at) { Record("Place " + std::to_string(static_cast<int>(at.x))); }
  void Record(const std::string& what);

  int id = 0;
  std::vector<std::string> calls;
};

class LoopbackRig {
 public:
  // `directory`: the service's shared directory (none: its own).
  explicit LoopbackRig(std::size_t deviceCount, server::ServiceLimits limits = {},
                       server::RoomDirectory* directory = nullptr);
  ~LoopbackRig();

  platform::App& Device(std::size_t i) { return *devices.at(i); }
  platform::NetworkClient& Client(std::size_t i) { return devices.at(i)->Network(); }
  NoticeRecorder& Notices(std::size_t i) { return *recorders.at(i); }
  server::RoomServer& Server() { return *roomServer; }
  std::uint16_t Port() const { return port; }
  // Ends the service without a word to its clients (as if its machine went away).
  void KillService();
  // The service stops handling anything while its sockets stay open (a stopped process).
  void FreezeService() { serviceFrozen = true; }

  // One frame of every device, with the service polled before and after.
  void Frame(double seconds = testing_support::kFrame);
  // Frames until `done` holds; false if it never did within `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  void RunFrames(int frames);

  // Connects device i with the game version and waits for the connected notice.
  bool Connect(std::size_t i, const std::string& gameVersion = "1.2");
  // Device i joins the lobby and matchmakes as the game does; waits until it is in a room.
  bool Matchmake(std::size_t i, const platform::LobbyHandle& lobby);

 private:
  platform::Log serverLog;
  std::unique_ptr<platform::NetLoop> serverLoop;
  std::unique_ptr<server::RoomServer> roomServer;
  std::uint16_t port = 0;
  bool serviceFrozen = false;
  std::vector<std::unique_ptr<platform::App>> devices;
  std::vector<NoticeRecorder*> recorders;
};

// Registers the "Player" template (a view and a CallProbe) on a device.
void RegisterPlayerTemplate(platform::App& device);
CallProbe* ProbeOf(platform::GameObject* object);

}  // namespace net_testing
