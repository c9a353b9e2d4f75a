#pragma once
// The six online tables. Each checks the balance it demands, joins its tier's lobby and starts
// the loading screen; the four upper tables all join "Lobby3" and play for its fee.
#include <cstdint>

#include "platform/core/Component.hpp"

namespace front {

class NetworkManager;

class LobbyManager : public platform::Component {
 public:
  void Play100();
  void Play500();
  void Play1000();
  void Play5000();
  void Play20000();
  void Play50000();

 private:
  void Play(std::int32_t demanded, void (NetworkManager::*joinLobby)());
};

}  // namespace front
