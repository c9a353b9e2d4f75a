#pragma once
// The notices of the network client. A component that also derives from this class hears them:
// every active one in the scene, on the frame thread, between frames (in the network step).
#include <string>

#include "platform/net/protocol/Messages.hpp"

namespace platform {

class NetworkCallbacks {
 public:
  virtual ~NetworkCallbacks() = default;

  // After connecting, and again after leaving a room (the player is back on the master server).
  virtual void OnConnectedToMaster() {}
  // The connection ended or could not be made; `reason` is for the log. Why it ended is
  // NetworkClient::LastDisconnectCause(): DisconnectCause::Lost means a connection that was up has
  // gone (the service closed it, or stopped answering keep-alives: within helloTimeoutSeconds of
  // connecting, silenceTimeoutSeconds after). The notice reaches every scene, the online match
  // included; the client has already left the room, so a match in progress should end as a lost
  // connection.
  virtual void OnDisconnected(const std::string& /*reason*/) {}
  // The link to a running match was cut: the client is trying to get the seat back (the room and
  // its objects stay). Then either OnRejoined, or OnDisconnected once the grace is spent.
  virtual void OnLinkInterrupted() {}
  // Back in the seat: the service sends the match's whole state next.
  virtual void OnRejoined() {}
  virtual void OnJoinedLobby() {}
  // A room was joined, found at random or created.
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
  virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
};

}  // namespace platform
