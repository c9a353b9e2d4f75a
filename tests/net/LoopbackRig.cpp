/*
 * Provides a room service and its devices in one thread, joined over loopback, with components
 * that log what each device is told. The test drives time: Frame polls the service and steps the
 * devices, and RunUntil, Connect and Matchmake are built on it. NoticeRecorder keeps the client's
 * notices and can react to them, while CallProbe keeps the remote calls that reach one object. The
 * recorder and probe helpers are also used by the fleet tests.
 */
#include "net/LoopbackRig.hpp"

#include <algorithm>

#include "platform/net/NetworkClient.hpp"
#include "support/TestDevice.hpp"

namespace net_testing {

void NoticeRecorder::OnJoinedRoom() {
  notices.push_back("joined room");
  if (!sceneOnJoin.empty()) GetApp().Network().LoadScene(sceneOnJoin);
}

void NoticeRecorder::OnCreateRoomFailed(int code, const std::string&) {
  notices.push_back("create failed");
  failureCodes.push_back(code);
}

void NoticeRecorder::OnJoinRandomFailed(int code, const std::string&) {
  notices.push_back("random failed");
  failureCodes.push_back(code);
  // Completes matchmaking without the test's help: the first player finds no room and makes one
  // with two seats, and the next random join can take the second.
  if (createOnRandomFailure) GetApp().Network().CreateRoom("", {.maxPlayers = 2, .publishUserId = true});
}

void NoticeRecorder::OnPlayerEnteredRoom(const platform::RoomPlayer& p) {
  notices.push_back("player entered " + std::to_string(p.actor));
}

void NoticeRecorder::OnPlayerLeftRoom(const platform::RoomPlayer& p) {
  notices.push_back("player left " + std::to_string(p.actor));
}

// Searches the whole list, so a notice from earlier in the test still counts.
bool NoticeRecorder::Heard(const std::string& notice) const {
  return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

void CallProbe::Awake() {
  auto* view = GetObject().GetComponent<platform::NetworkView>();
  // SetId_RPC is registered as a setter, so a later buffered call replaces an earlier one; the
  // other two use the default kind.
  view->RegisterRpc("SetId_RPC", *this, &CallProbe::SetId_RPC, platform::RpcKind::Setter);
  view->RegisterRpc("Note_RPC", *this, &CallProbe::Note_RPC);
  view->RegisterRpc("Place_RPC", *this, &CallProbe::Place_RPC);
  // Expects the first state value to hold an std::int32_t, since the handler reads it as one.
  view->SetStateHandler(*this, [this](const platform::NetArgs& values) {
    Record("State " + std::to_string(std::get<std::int32_t>(values.at(0))));
  });
  // Logged at creation, so it takes up one entry when a test counts a probe's calls.
  Record("created");
}

void CallProbe::Record(const std::string& what) {
  // The sender is added to the text, so a call from actor 1 reads like "Note b from 1"; "created"
  // shows 0 where no remote call is being handled.
  calls.push_back(what + " from " + std::to_string(GetApp().Network().CallSender()));
}

// Must run on a device before a "Player" is instantiated there, including copies of another
// device's player.
void RegisterPlayerTemplate(platform::App& device) {
  device.GetScene().RegisterTemplate("Player", [](platform::Scene& scene) -> platform::GameObject& {
    platform::GameObject& player = scene.CreateObject("Player");
    player.AddComponent<platform::NetworkView>();
    player.AddComponent<CallProbe>();
    return player;
  });
}

CallProbe* ProbeOf(platform::GameObject* object) { return object ? object->GetComponent<CallProbe>() : nullptr; }

LoopbackRig::LoopbackRig(std::size_t deviceCount, server::ServiceLimits limits, server::RoomDirectory* directory)
    : serverLoop(std::make_unique<platform::NetLoop>()) {
  serverLog.SetEcho(false);
  server::ServerConfig config;
  config.host.address = "127.0.0.1";
  config.host.port = 0;
  config.limits = limits;
  config.tickSeconds = 0.0;
  config.lagProbeSeconds = 0.0;
  roomServer = std::make_unique<server::RoomServer>(config, *serverLoop, serverLog, directory);
  std::string error;
  // A constructor cannot return the reason, so a failed start is thrown. The port is read only
  // after this, because the system chooses it during Start.
  if (!roomServer->Start(error)) throw std::runtime_error(error);
  port = roomServer->Port();
  for (std::size_t i = 0; i < deviceCount; ++i) {
    auto device = std::make_unique<platform::App>(testing_support::QuietConfig());
    device->Network().Settings().serverUrl = "ws://127.0.0.1:" + std::to_string(port);
    platform::GameObject& listener = device->GetScene().CreateObject("Notices");
    device->GetScene().KeepAcrossLoads(listener);
    recorders.push_back(&listener.AddComponent<NoticeRecorder>());
    RegisterPlayerTemplate(*device);
    devices.push_back(std::move(device));
  }
}

LoopbackRig::~LoopbackRig() {
  // Devices go while the service still exists, and the server goes before the loop and log it was
  // given.
  devices.clear();
  roomServer.reset();
}

void LoopbackRig::KillService() {
  // The server uses the loop, so it is destroyed first. Devices remain and can still be stepped,
  // as Frame checks for a missing loop.
  roomServer.reset();
  serverLoop.reset();
}

void LoopbackRig::Frame(double seconds) {
  // A frozen service keeps its sockets but is not polled, while the devices' clocks run on.
  const bool serving = serverLoop && !serviceFrozen;
  if (serving) serverLoop->Poll();
  for (auto& device : devices) device->Step(seconds);
  if (serving) serverLoop->Poll();
}

bool LoopbackRig::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  // One last check after the final frame, so a condition met by that frame still counts.
  return done();
}

void LoopbackRig::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

bool LoopbackRig::Connect(std::size_t i, const std::string& gameVersion) {
  Client(i).SetPlayerName("player" + std::to_string(i));
  if (!Client(i).ConnectUsingSettings(gameVersion)) return false;
  return RunUntil([&] { return Notices(i).Heard("connected"); });
}

bool LoopbackRig::Matchmake(std::size_t i, const platform::LobbyHandle& lobby) {
  Notices(i).createOnRandomFailure = true;
  Client(i).JoinLobby(lobby);
  // The random join is sent once the client is in the lobby. The wait after it ends the same way
  // whether a room was found or the recorder had to create one.
  if (!RunUntil([&] { return Client(i).InLobby(); })) return false;
  Client(i).JoinRandomRoom();
  return RunUntil([&] { return Client(i).InRoom(); });
}

}  // namespace net_testing
