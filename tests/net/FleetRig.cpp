/*
 * Runs Redis, several service nodes and a set of devices for a test and moves them forward
 * together. Start has to succeed before AddDevice, which reads a node's port for the device's
 * address. Waiting goes through RunUntil, which calls Frame until a condition holds, so nodes and
 * devices keep working while Start, Connect, StartMatchmaking or Ask waits. Nodes, devices and
 * recorders are found by index, so their entries stay in place until the destructor.
 */
#include "net/FleetRig.hpp"

#include <chrono>
#include <thread>

#include "platform/net/NetworkClient.hpp"

namespace net_testing {

namespace {
// Far beyond what any wait here needs; a wait that reaches it has failed.
constexpr auto kWaitLimit = std::chrono::seconds(20);
}  // namespace

FleetRig::~FleetRig() {
  devices.clear();
  // Each server before its node: the node's beats call into the server's rooms.
  for (auto& node : nodes) {
    if (node) node->server.reset();
  }
  nodes.clear();
}

std::optional<std::string> FleetRig::Start(std::size_t count, server::FleetTimings timings) {
  if (auto problem = redis.Start()) return problem;
  inspector = std::make_unique<server::RedisLink>(inspectLoop, "127.0.0.1", redis.Port(), std::chrono::seconds(2));
  for (std::size_t i = 0; i < count; ++i) {
    auto node = std::make_unique<Node>();
    node->log.SetEcho(false);
    server::ServerConfig config;
    config.host = {.address = "127.0.0.1", .port = 0};
    config.tickSeconds = 0.0;
    config.lagProbeSeconds = 0.0;
    config.node.redisHost = "127.0.0.1";
    config.node.redisPort = redis.Port();
    // Node 0 is "a", node 1 is "b"; tests look for these letters in the directory.
    config.node.nodeId = std::string(1, static_cast<char>('a' + i));
    node->fleet = std::make_unique<server::FleetNode>(config.node, node->loop, node->log, timings);
    // The server takes a pointer to the fleet's directory, so the fleet is made first. Node
    // declares them in the same order, which destroys the server before the fleet.
    node->server = std::make_unique<server::RoomServer>(config, node->loop, node->log, &node->fleet->Directory());
    std::string error;
    if (!node->server->Start(error)) return error;
    nodes.push_back(std::move(node));
    // Serve comes after the push because Address looks the node up in the list, and after the
    // server's Start because the address needs the port the system chose.
    nodes.back()->fleet->Serve(nodes.back()->server->Service(), Address(i));
  }
  const bool listed = RunUntil([&] {
    for (const auto& node : nodes) {
      if (!node->fleet->Listed()) return false;
    }
    return true;
  });
  return listed ? std::nullopt : std::optional<std::string>("the nodes were never listed");
}

std::string FleetRig::Address(std::size_t node) const {
  return "ws://127.0.0.1:" + std::to_string(nodes.at(node)->server->Port());
}

std::size_t FleetRig::AddDevice(std::size_t node) {
  auto device = std::make_unique<platform::App>(testing_support::QuietConfig());
  device->Network().Settings().serverUrl = Address(node);
  platform::GameObject& listener = device->GetScene().CreateObject("Notices");
  device->GetScene().KeepAcrossLoads(listener);
  // Recorders and devices grow together, so one index fits both. The listener is kept across scene
  // loads so that this raw pointer stays valid.
  recorders.push_back(&listener.AddComponent<NoticeRecorder>());
  RegisterPlayerTemplate(*device);
  devices.push_back(std::move(device));
  return devices.size() - 1;
}

void FleetRig::KillNode(std::size_t node) {
  // The server goes before the fleet whose directory it points to. The Node entry itself stays,
  // with an empty server that Frame skips, so the other nodes keep their indices.
  nodes.at(node)->server.reset();
  nodes.at(node)->fleet.reset();
}

void FleetRig::Drain(std::size_t node) {
  nodes.at(node)->server->BeginDrain();
  nodes.at(node)->fleet->BeginDrain();
}

void FleetRig::Frame() {
  std::size_t handled = inspectLoop.Poll();
  // Nodes are polled before and after the devices step, so that what a device sends can be picked
  // up within the same frame.
  for (auto& node : nodes) {
    if (node->server) handled += node->loop.Poll();
  }
  for (auto& device : devices) device->Step(testing_support::kFrame);
  for (auto& node : nodes) {
    if (node->server) handled += node->loop.Poll();
  }
  // Nothing to do on the service side: Redis or a socket is on its way; let it come.
  if (handled == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
}

bool FleetRig::RunUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
  // The condition is tested before the clock, so one that already holds passes without running a
  // frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    Frame();
  }
  return true;
}

bool FleetRig::Connect(std::size_t i) {
  Client(i).SetPlayerName("player" + std::to_string(i));
  if (!Client(i).ConnectUsingSettings("1.2")) return false;
  return RunUntil([&] { return Notices(i).Heard("connected"); });
}

bool FleetRig::StartMatchmaking(std::size_t i, const platform::LobbyHandle& lobby) {
  Notices(i).createOnRandomFailure = true;
  Client(i).JoinLobby(lobby);
  if (!RunUntil([&] { return Client(i).InLobby(); })) return false;
  Client(i).JoinRandomRoom();
  return true;
}

server::RedisReply FleetRig::Ask(const std::vector<std::string>& command) {
  std::optional<server::RedisReply> answer;
  // A missing reply is stored as a default RedisReply, so the wait below ends at once instead of
  // running to the limit.
  inspector->Command(command,
                     [&](std::optional<server::RedisReply> reply) { answer = reply.value_or(server::RedisReply{}); });
  RunUntil([&] { return answer.has_value(); });
  return answer.value_or(server::RedisReply{});
}

}  // namespace net_testing
