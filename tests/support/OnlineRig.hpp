#pragma once
// Two devices playing "Game" against the room service in one process, over real loopback
// sockets, on the virtual clock: the service's clock is the devices' (it referees on it, playing
// its shots on its own thread). The service is polled only every `delayFrames` frames, which
// holds every message back by up to that many frames, so each device really lags the service.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "match/TableTiers.hpp"
#include "online/GameManager.hpp"
#include "platform/App.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/RoomServer.hpp"

namespace online_testing {

inline constexpr std::int32_t kStartingCoins = 1200;

class OnlineRig {
 public:
  // `outcomeFile`: where the service records its matches' outcomes (empty: in memory).
  explicit OnlineRig(int delayFrames = 3, std::string outcomeFile = "");
  ~OnlineRig();

  platform::App& Device(std::size_t i) { return *devices.at(i); }
  online::GameManager* Manager(std::size_t i);
  // The device whose player is number `player`.
  std::size_t DeviceOf(std::int32_t player);
  std::int32_t Coins(std::size_t i);

  // One frame of every device that is not frozen, with the service polled (and its referees
  // ticked) on its delay.
  void Frame();
  server::RoomServer& Server() { return *roomServer; }
  std::string Url() const;
  double ServiceSeconds() const { return serviceSeconds; }
  // The referee of the rig's match room (the service's first rooms), null before there is one.
  const referee::MatchReferee* Referee();
  // Runs at the end of every frame, for what the test drives beside the devices.
  std::function<void()> onFrame;
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);
  void RunSeconds(double seconds);

  // Connects both, picks the table (the 100 table unless told) on each through "Lobby" and waits
  // until both are seated in one "Game" with the match started.
  bool SeatBoth(const match::TableTier& table = match::TableTiers::kTables[0]);
  // Connects device i and brings it into "Game" through the table choice.
  bool Enter(std::size_t i, const match::TableTier& table = match::TableTiers::kTables[0]);
  bool Connect(std::size_t i);
  // Connects device i, joins the 100 table's lobby and takes the room at once (no loading bar);
  // "Game" is loaded only when `loadGame`.
  bool JoinDirectly(std::size_t i, bool loadGame);
  void Freeze(std::size_t i, bool frozen) { this->frozen.at(i) = frozen; }
  void KillService();
  // A new service on the same port, as after a restart: it knows nothing of the old one's
  // matches but what its outcome file kept.
  void RestartService();

 private:
  void StartService();

  platform::Log serverLog;
  server::ServerConfig config;
  // The service's virtual time, which moves on with the devices' frames.
  double serviceSeconds = 3600.0;
  std::unique_ptr<platform::NetLoop> serverLoop;
  std::unique_ptr<server::RoomServer> roomServer;
  int delayFrames = 0;
  int frame = 0;
  std::array<std::unique_ptr<platform::App>, 2> devices;
  std::array<bool, 2> frozen{false, false};
};

}  // namespace online_testing
