#pragma once
// Two devices playing "Game" against the room service in one process, over real loopback
// sockets, on the virtual clock. The service is polled only every `delayFrames` frames, which
// holds every message back by up to that many frames, so the follower really lags the referee.
#include <array>
#include <functional>
#include <memory>

#include "online/GameManager.hpp"
#include "platform/App.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/RoomServer.hpp"

namespace online_testing {

inline constexpr std::int32_t kStartingCoins = 1200;

class OnlineRig {
 public:
  explicit OnlineRig(int delayFrames = 3);
  ~OnlineRig();

  platform::App& Device(std::size_t i) { return *devices.at(i); }
  online::GameManager* Manager(std::size_t i);
  // The device whose player is number `player`.
  std::size_t DeviceOf(std::int32_t player);
  std::int32_t Coins(std::size_t i);

  // One frame of every device that is not frozen, with the service polled on its delay.
  void Frame();
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);
  void RunSeconds(double seconds);

  // Connects both, picks the 100 table on each through "Lobby" and waits until both are seated
  // in one "Game" with the match started.
  bool SeatBoth();
  // Connects device i and brings it into "Game" through the table choice.
  bool Enter(std::size_t i);
  bool Connect(std::size_t i);
  // Connects device i, joins the 100 table's lobby and takes the room at once (no loading bar);
  // "Game" is loaded only when `loadGame`.
  bool JoinDirectly(std::size_t i, bool loadGame);
  void Freeze(std::size_t i, bool frozen) { this->frozen.at(i) = frozen; }
  void KillService();

 private:
  platform::Log serverLog;
  std::unique_ptr<platform::NetLoop> serverLoop;
  std::unique_ptr<server::RoomServer> roomServer;
  int delayFrames = 0;
  int frame = 0;
  std::array<std::unique_ptr<platform::App>, 2> devices;
  std::array<bool, 2> frozen{false, false};
};

}  // namespace online_testing
