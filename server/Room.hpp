#pragma once
// One room: its actors, the objects created over the network, and the buffered calls replayed to
// a later entrant (creations first, then removed scene views, then the calls in the order sent).
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/protocol/Messages.hpp"
#include "platform/net/transport/WsServerHost.hpp"

namespace server {

struct RoomSetup {
  std::string gameVersion;
  std::string lobby;
  std::string name;
  std::int32_t maxPlayers = 2;
  bool publishUserId = false;
  bool isVisible = true;
  bool isOpen = true;
};

struct RoomActor {
  platform::ConnectionId peer = 0;
  platform::RoomPlayer player;
};

struct CreationRecord {
  std::int32_t owner = 0;
  platform::Creation creation;
};

struct BufferedCall {
  std::int32_t sender = 0;
  std::int32_t viewId = 0;
  std::string method;
  platform::NetArgs args;
  // A plain setter: a later call of the same method on the same view replaces this one.
  bool setter = false;
};

// What a room keeps for later entrants: its creations and buffered calls together.
struct StoreLimits {
  std::size_t maxCalls = 2048;
  std::size_t maxBytes = std::size_t{256} * 1024;
};

class Room {
 public:
  Room(std::uint64_t id, RoomSetup setup, StoreLimits limits) : id(id), setup(std::move(setup)), limits(limits) {}

  std::uint64_t Id() const { return id; }
  const RoomSetup& Setup() const { return setup; }
  bool Full() const { return static_cast<std::int32_t>(actors.size()) >= setup.maxPlayers; }
  // A random join only fills rooms of the match size: a larger room would collect every joiner.
  bool FoundByRandomJoin(std::int32_t matchSize) const {
    return setup.isOpen && setup.isVisible && setup.maxPlayers == matchSize && !Full();
  }
  bool Empty() const { return actors.empty(); }
  // Takes no more players, whoever leaves.
  void Close() { setup.isOpen = false; }
  const std::vector<RoomActor>& Actors() const { return actors; }
  const RoomActor* FindActor(std::int32_t number) const;
  // The lowest actor number present: it owns the scene views.
  std::int32_t MasterActor() const;
  // 0 when the room can take no more actors.
  std::int32_t Admit(platform::ConnectionId peer, const std::string& name, const std::string& userId);
  // The views the actor had created, which are removed with it.
  std::vector<std::int32_t> Remove(std::int32_t actor);
  // What a player sees of another: the user id only where the room publishes it.
  platform::RoomPlayer Visible(const platform::RoomPlayer& player) const;

  // Empty when accepted, otherwise the reason.
  std::string AddCreation(std::int32_t owner, const platform::Creation& creation);
  std::string RemoveView(std::int32_t actor, std::int32_t viewId);
  bool ViewLive(std::int32_t viewId) const;
  // The owner of a view: its creator, or the master actor for a scene view; nullopt if none.
  std::optional<std::int32_t> OwnerOf(std::int32_t viewId) const;

  // False when the store is full (the call is still relayed, just not kept). A setter's newest
  // value is always kept, at the cost of the oldest plain calls: it is the state a joiner needs.
  bool Buffer(BufferedCall call);
  std::size_t BufferedCount() const { return buffered.size(); }
  std::size_t StoredBytes() const { return storedBytes; }

  const std::vector<CreationRecord>& Creations() const { return creations; }
  const std::vector<std::int32_t>& RemovedSceneViews() const { return removedSceneViews; }
  const std::list<BufferedCall>& Buffered() const { return buffered; }

 private:
  const CreationRecord* CreationOf(std::int32_t viewId) const;
  void DropCalls(std::int32_t firstView, std::int32_t count);
  void Erase(std::list<BufferedCall>::iterator call);
  bool Fits(std::size_t calls, std::size_t bytes) const;
  bool EvictOldestFor(std::size_t bytes);
  static std::size_t SizeOf(const BufferedCall& call);
  static std::size_t SizeOf(const platform::Creation& creation);
  static std::string SetterKey(std::int32_t viewId, const std::string& method);

  std::uint64_t id;
  RoomSetup setup;
  StoreLimits limits;
  std::vector<RoomActor> actors;
  std::int32_t nextActor = 1;
  std::vector<CreationRecord> creations;
  std::vector<std::int32_t> removedSceneViews;
  std::list<BufferedCall> buffered;
  // Creations and buffered calls: everything a joiner is sent on entry.
  std::size_t storedBytes = 0;
  std::size_t creationBytes = 0;
  std::unordered_map<std::string, std::list<BufferedCall>::iterator> setters;
};

}  // namespace server
