#pragma once
// The online match's message table, game version "1.2": every call of a match room, who sends
// it, on which view, with which arguments. Devices send intents (delivery Service): the room
// service's referee checks the sender and every value and answers with calls of its own, which
// the service sends with sender 0 and the devices take from nobody else. A relayed call goes on
// to the other device unchanged, stamped with its sender; the referee only bounds it. Anything a
// device sends that is not an intent or a relayed call of this table is refused and counted.
// docs/online.md lists the table with what each call does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/protocol/NetValue.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "referee/RestPositions.hpp"
#include "referee/Ruling.hpp"

namespace referee {

enum class CallRole : std::uint8_t {
  // A device to the referee; the referee answers.
  Intent,
  // A device to the other device through the service, bounded but not refereed.
  Relayed,
  // The referee to both devices.
  FromService,
};

// One row of the message table: a call, the view it goes to, who may send it and its arguments.
struct CallEntry {
  std::string_view method;
  std::int32_t view = 0;
  CallRole role = CallRole::Intent;
  std::vector<platform::NetType> types;
};

class MatchCalls {
 public:
  // The game version this table belongs to; the service turns older clients away.
  static constexpr const char* kGameVersion = "1.2";
  static constexpr const char* kUpdateNeeded = "Update the game to play online";
  static constexpr std::int32_t kManagerView = 1;
  static constexpr std::int32_t kChatView = 3;
  // The sender of every call from the referee.
  static constexpr std::int32_t kServiceSender = 0;

  // Intents. A shot is the cue's: platform::Shot's heading, speed, tipX and tipY, as floats.
  static constexpr const char* kShoot = "Shoot_RPC";
  static constexpr const char* kPlaceCueBall = "PlaceCueBall_RPC";
  static constexpr const char* kCallPocket = "CallPocket_RPC";
  static constexpr const char* kSetAvatar = "SetAvatar_RPC";
  static constexpr const char* kChat = "Chat_RPC";
  // Relayed: the shot being aimed, at most kPreviewsPerSecond, only while the balls are still.
  static constexpr const char* kAimPreview = "AimPreview_RPC";
  static constexpr double kPreviewsPerSecond = 10.0;
  // From the service.
  static constexpr const char* kGameStarted = "SetGameStarted_RPC";
  static constexpr const char* kMatchState = "SetMatchState_RPC";
  static constexpr const char* kShotPlayed = "ShotPlayed_RPC";
  static constexpr const char* kCueBallPlaced = "CueBallPlaced_RPC";
  static constexpr const char* kAvatars = "SetAvatars_RPC";
  static constexpr const char* kPhrase = "WriteMessage_RPC";
  // A seat's link was cut: its player has this many seconds of grace left to come back; the clock
  // is paused meanwhile. Then the seat is back.
  static constexpr const char* kSeatAway = "SeatAway_RPC";
  static constexpr const char* kSeatBack = "SeatBack_RPC";

  static constexpr std::int32_t kAvatarCount = 10;
  static constexpr std::int32_t kPhraseCount = 7;

  static bool KnownAvatar(std::int32_t avatar) { return avatar >= 0 && avatar < kAvatarCount; }
  // A shot's four floats, and the shot they carry.
  static platform::NetArgs ShotArgs(const platform::Shot& shot);
  // The shot in `args` from `first` on; nothing when they are not four floats.
  static std::optional<platform::Shot> ShotFrom(const platform::NetArgs& args, std::size_t first);

  static const std::vector<CallEntry>& Table();
  static const CallEntry* Find(std::int32_t view, std::string_view method);
  // A game version older than this table's ("1.0", "1.1"): its client cannot play a refereed
  // match. Versions that are not numbers (tools, tests) are not older.
  static bool Older(std::string_view gameVersion);
};

// SetMatchState_RPC: the shared match state, how the match ended, the turn's clock as the service
// says it, and, after a shot or at the start, where every ball on the table stands.
struct StateCall {
  Ruling ruling;
  // Seconds left on the clock of the player with the turn when the service sent it.
  float clockSeconds = 0.0f;
  // Empty: the balls have not moved.
  std::optional<std::vector<BallRest>> rest;

  platform::NetArgs Encode() const;
  // Nothing for arguments no referee sends: out of range, inconsistent or not finite.
  static std::optional<StateCall> Decode(const platform::NetArgs& args);
};

}  // namespace referee
