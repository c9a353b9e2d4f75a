#pragma once
// What matchmaking must agree on across every node of the service: the rooms a random join may
// fill, the room names taken in each lobby, and the players per lobby and in all. The single
// process keeps it in memory (InProcessDirectory); a fleet of nodes shares one store behind the
// same interface. The claims answer through a callback so a back end on a shared store can answer
// later, from the service's own loop; the in-process one answers before returning.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace server {

using RoomId = std::uint64_t;

// A lobby of one game version: players of different versions never meet.
struct LobbyKey {
  std::string gameVersion;
  std::string lobby;
  auto operator<=>(const LobbyKey&) const = default;
};

class RoomDirectory {
 public:
  using NameClaimed = std::function<void(bool claimed)>;
  using SeatClaimed = std::function<void(std::optional<RoomId> room)>;

  virtual ~RoomDirectory() = default;

  // Takes `name` in the lobby for `room`; false when another room of that name holds it, hidden
  // or not.
  virtual void ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) = 0;
  virtual void ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) = 0;

  // A room with a free seat that a random join may take; offered again when a seat frees up.
  virtual void OfferSeat(const LobbyKey& lobby, RoomId room) = 0;
  virtual void WithdrawSeat(const LobbyKey& lobby, RoomId room) = 0;
  // Takes the free seat of the oldest offered room in one step, so two joiners never share one.
  virtual void ClaimSeat(const LobbyKey& lobby, SeatClaimed done) = 0;

  // A connected player enters (+1) or leaves (-1) a lobby; the empty lobby is the master server.
  virtual void CountPlayer(const LobbyKey& lobby, int change) = 0;
  virtual std::int32_t PlayersOnline(const std::string& gameVersion) const = 0;
  virtual std::map<LobbyKey, std::int32_t> PlayersByLobby() const = 0;
};

}  // namespace server
