/*
 * Runs a room service and two devices in one thread, a frame at a time. Frame polls the service on
 * its delayed frames, steps the devices, then moves the clock that the service reads. Everything
 * that waits goes through RunUntil, which calls Frame until a condition holds or the frames run
 * out, so a failed step shows as false. Connect, Enter, JoinDirectly and SeatBoth build on one
 * another in that way.
 */
#include "support/OnlineRig.hpp"

#include <stdexcept>

#include "economy/SavedData.hpp"
#include "front/LobbyManager.hpp"
#include "front/NetworkManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace online_testing {

OnlineRig::OnlineRig(int delayFrames, std::string outcomeFile) : delayFrames(delayFrames) {
  serverLog.SetEcho(false);
  config.host.address = "127.0.0.1";
  // Port 0 lets the system pick a free port; StartService writes the chosen one back here, so a
  // restart listens on the same port and the devices' serverUrl stays right.
  config.host.port = 0;
  config.tickSeconds = 0.0;
  config.lagProbeSeconds = 0.0;
  config.refereeTickSeconds = 0.0;
  config.refereeThreads = 0;
  config.outcomeFile = std::move(outcomeFile);
  StartService();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    platform::AppConfig appConfig = testing_support::QuietConfig();
    // The devices get seeds 7 and 8, so they do not share one random sequence.
    appConfig.seed = 7 + i;
    devices[i] = std::make_unique<platform::App>(appConfig);
    platform::App& device = *devices[i];
    device.Network().Settings().serverUrl = Url();
    scenes::SceneCatalog::Register(device.Scenes().Table());
    economy::SavedData::SaveUsername(device.Store(), "Player" + std::to_string(i + 1));
    economy::SavedData::SaveCoins(device.Store(), kStartingCoins);
  }
}

OnlineRig::~OnlineRig() {
  for (auto& device : devices) device.reset();
  roomServer.reset();
}

online::GameManager* OnlineRig::Manager(std::size_t i) {
  return Device(i).GetScene().FindObjectOfType<online::GameManager>();
}

// Only device 0 is asked: every number that is not its own gives 1, and so does device 0 having no
// manager yet.
std::size_t OnlineRig::DeviceOf(std::int32_t player) {
  online::GameManager* first = Manager(0);
  return first && first->localNumber == player ? 0 : 1;
}

std::int32_t OnlineRig::Coins(std::size_t i) { return economy::SavedData::GetCoins(Device(i).Store()); }

std::string OnlineRig::Url() const { return "ws://127.0.0.1:" + std::to_string(roomServer->Port()); }

const referee::MatchReferee* OnlineRig::Referee() {
  // Looks through room ids 1 to 8 and takes the first that has a referee.
  for (server::RoomId room = 1; room <= 8; ++room) {
    if (const referee::MatchReferee* found = roomServer->Service().RefereeOf(room)) return found;
  }
  return nullptr;
}

void OnlineRig::StartService() {
  serverLoop = std::make_unique<platform::NetLoop>();
  // Reads serviceSeconds anew at each call, so service time moves only when Frame adds to it: 60
  // frames after the start it stands at about 3601 seconds, however long they really took.
  const auto clock = [this] {
    return std::chrono::steady_clock::time_point{} + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(serviceSeconds));
  };
  roomServer = std::make_unique<server::RoomServer>(config, *serverLoop, serverLog, nullptr, clock);
  std::string error;
  if (!roomServer->Start(error)) throw std::runtime_error(error);
  config.host.port = roomServer->Port();
}

void OnlineRig::KillService() {
  // The server goes before the loop it was built on.
  roomServer.reset();
  serverLoop.reset();
}

void OnlineRig::RestartService() {
  KillService();
  StartService();
}

void OnlineRig::Frame() {
  // With a delay of 3 the service is polled on frames 0, 3, 6 and so on; a delay of 0 or 1 polls
  // it every frame. After KillService there is no server, and the devices step on alone.
  const bool poll = roomServer && (delayFrames <= 1 || frame % delayFrames == 0);
  if (poll) {
    serverLoop->Poll();
    roomServer->RefereeTick();
  }
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (!frozen[i]) devices[i]->Step(testing_support::kFrame);
  }
  // A second poll after the devices have stepped gives the service a chance to read what they just
  // sent, instead of leaving it until the next polled frame.
  if (poll) serverLoop->Poll();
  ++frame;
  serviceSeconds += testing_support::kFrame;
  if (onFrame) onFrame();
}

// The condition is checked before each frame and once more after the last, so one that already
// holds costs no frame. The default 3000 frames are 50 virtual seconds.
bool OnlineRig::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void OnlineRig::RunSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest frame, so a quotient just under 6 still runs 6 frames.
  const int frames = static_cast<int>(seconds / testing_support::kFrame + 0.5);
  for (int i = 0; i < frames; ++i) Frame();
}

bool OnlineRig::Connect(std::size_t i) {
  platform::App& device = Device(i);
  front::NetworkManager::Connect(device);
  return RunUntil([&] { return device.Network().IsConnected(); });
}

bool OnlineRig::Enter(std::size_t i, const match::TableTier& table) {
  if (!Connect(i)) return false;
  platform::App& device = Device(i);
  device.StartScene("Lobby");
  if (auto* tables = device.GetScene().FindObjectOfType<front::LobbyManager>()) tables->Play(table);
  return RunUntil([&] { return device.Scenes().CurrentName() == "Game" && Manager(i) != nullptr; });
}

bool OnlineRig::JoinDirectly(std::size_t i, bool loadGame) {
  if (!Connect(i)) return false;
  platform::NetworkClient& client = Device(i).Network();
  client.JoinLobby(front::NetworkManager::Lobby(Device(i), "Lobby1"));
  if (!RunUntil([&] { return client.InLobby(); })) return false;
  client.JoinRandomRoom();
  // Gives the random join 60 frames, one virtual second, to find a room before making one for two
  // players.
  if (!RunUntil([&] { return client.InRoom(); }, 60)) {
    client.CreateRoom("Room " + std::to_string(i), {.maxPlayers = 2});
    if (!RunUntil([&] { return client.InRoom(); })) return false;
  }
  if (loadGame) client.LoadScene("Game");
  return !loadGame || RunUntil([&] { return Manager(i) != nullptr; });
}

bool OnlineRig::SeatBoth(const match::TableTier& table) {
  // Device 0 is already in "Game" before device 1 starts to connect. Enter has also waited for
  // each device's manager, which the condition below dereferences.
  if (!Enter(0, table) || !Enter(1, table)) return false;
  return RunUntil([&] { return Manager(0)->Playing() && Manager(1)->Playing(); });
}

}  // namespace online_testing
