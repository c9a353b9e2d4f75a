#pragma once
// A named lobby of the service. The game keeps its descriptors as per-device values and compares
// them by identity (the same shared object) with the client's current lobby.
#include <memory>
#include <string>

namespace platform {

enum class LobbyKind { Default, SqlFiltered };

struct LobbyDescriptor {
  std::string name;
  LobbyKind kind = LobbyKind::SqlFiltered;
};

using LobbyHandle = std::shared_ptr<const LobbyDescriptor>;

inline LobbyHandle MakeLobby(std::string name, LobbyKind kind = LobbyKind::SqlFiltered) {
  return std::make_shared<const LobbyDescriptor>(LobbyDescriptor{.name = std::move(name), .kind = kind});
}

}  // namespace platform
