/*
 * Keeps one room's players, the objects they created and the calls buffered for replay, within
 * limits on entries and bytes. Each player owns a block of view ids derived from the actor number,
 * and the ids below the first block are the scene's. Removing a player removes their objects, and
 * removing an object drops the calls buffered for its views. `storedBytes` covers objects and
 * calls together, so whatever adds or removes either must adjust it by the same SizeOf.
 */
#include "server/Room.hpp"

#include <algorithm>
#include <limits>

namespace server {

namespace {
using platform::kViewBlock;
// The last number whose block end, (actor + 1) * kViewBlock, still fits in 32 bits; AddCreation
// relies on it.
constexpr std::int32_t kMaxActorNumber = std::numeric_limits<std::int32_t>::max() / kViewBlock - 1;
constexpr std::int32_t kMaxViewsPerCreation = 64;

bool IsSceneView(std::int32_t viewId) { return viewId > 0 && viewId < kViewBlock; }
}  // namespace

const RoomActor* Room::FindActor(std::int32_t number) const {
  auto found = std::find_if(actors.begin(), actors.end(), [&](const RoomActor& a) { return a.player.actor == number; });
  return found == actors.end() ? nullptr : &*found;
}

// The lowest actor number present, or 0 in an empty room. When that player leaves, the next lowest
// takes over without any stored state.
std::int32_t Room::MasterActor() const {
  std::int32_t lowest = 0;
  for (const RoomActor& a : actors) {
    if (lowest == 0 || a.player.actor < lowest) lowest = a.player.actor;
  }
  return lowest;
}

// Returns 0 when the room is full or the numbers have run out. A leaver's number is not handed out
// again, so their old view ids cannot fall to a newcomer.
std::int32_t Room::Admit(platform::ConnectionId peer, const std::string& name, const std::string& userId) {
  if (Full() || nextActor > kMaxActorNumber) return 0;
  const std::int32_t number = nextActor++;
  actors.push_back({.peer = peer, .player = {.actor = number, .name = name, .userId = userId}});
  return number;
}

void Room::Attach(std::int32_t actor, platform::ConnectionId peer) {
  for (RoomActor& a : actors) {
    if (a.player.actor == actor) a.peer = peer;
  }
}

// Returns the first view id of each object removed. The ids are collected first because RemoveView
// erases from `creations`, which would upset the loop over it.
std::vector<std::int32_t> Room::Remove(std::int32_t actor) {
  std::erase_if(actors, [&](const RoomActor& a) { return a.player.actor == actor; });
  std::vector<std::int32_t> removed;
  for (const CreationRecord& record : creations) {
    if (record.owner == actor) removed.push_back(record.creation.viewId);
  }
  for (std::int32_t viewId : removed) RemoveView(actor, viewId);
  return removed;
}

platform::RoomPlayer Room::Visible(const platform::RoomPlayer& player) const {
  platform::RoomPlayer shown = player;
  if (!setup.publishUserId) shown.userId.clear();
  return shown;
}

// An object covers viewCount ids from its first: one at 2001 with 3 views answers for 2001 to
// 2003.
const CreationRecord* Room::CreationOf(std::int32_t viewId) const {
  for (const CreationRecord& record : creations) {
    const platform::Creation& c = record.creation;
    if (viewId >= c.viewId && viewId < c.viewId + c.viewCount) return &record;
  }
  return nullptr;
}

std::string Room::AddCreation(std::int32_t owner, const platform::Creation& creation) {
  const std::int32_t first = owner * kViewBlock + 1;
  const std::int32_t end = (owner + 1) * kViewBlock;
  if (creation.templateName.empty()) return "no template named";
  if (creation.viewCount < 1 || creation.viewCount > kMaxViewsPerCreation) return "bad view count";
  // `end` is exclusive, so actor 2 may use 2 * kViewBlock + 1 up to 3 * kViewBlock - 1.
  // Subtracting the count, already checked above, avoids the overflow that adding it to a huge
  // view id could cause.
  if (creation.viewId < first || creation.viewId > end - creation.viewCount)
    return "view ids outside the sender's block";
  for (std::int32_t id = creation.viewId; id < creation.viewId + creation.viewCount; ++id) {
    if (CreationOf(id)) return "view id " + std::to_string(id) + " already in use";
  }
  // A new object is refused when the store is full; unlike a setter call, it does not push out
  // buffered calls.
  if (!Fits(1, SizeOf(creation))) return "the room's store is full";
  creations.push_back({.owner = owner, .creation = creation});
  storedBytes += SizeOf(creation);
  creationBytes += SizeOf(creation);
  return {};
}

// Returns an empty text on success, otherwise the reason. Scene views have no creation record, so
// their removal is remembered in a list. A created object is found only by its first view id, and
// goes with all its views.
std::string Room::RemoveView(std::int32_t actor, std::int32_t viewId) {
  if (IsSceneView(viewId)) {
    if (std::find(removedSceneViews.begin(), removedSceneViews.end(), viewId) != removedSceneViews.end()) {
      return "scene view already removed";
    }
    removedSceneViews.push_back(viewId);
    DropCalls(viewId, 1);
    return {};
  }
  auto found = std::find_if(creations.begin(), creations.end(),
                            [&](const CreationRecord& r) { return r.creation.viewId == viewId; });
  if (found == creations.end()) return "no such object";
  if (found->owner != actor) return "the object belongs to another player";
  DropCalls(found->creation.viewId, found->creation.viewCount);
  storedBytes -= SizeOf(found->creation);
  creationBytes -= SizeOf(found->creation);
  creations.erase(found);
  return {};
}

bool Room::ViewLive(std::int32_t viewId) const {
  if (IsSceneView(viewId)) {
    return std::find(removedSceneViews.begin(), removedSceneViews.end(), viewId) == removedSceneViews.end();
  }
  return CreationOf(viewId) != nullptr;
}

std::optional<std::int32_t> Room::OwnerOf(std::int32_t viewId) const {
  if (!ViewLive(viewId)) return std::nullopt;
  if (IsSceneView(viewId)) return MasterActor();
  // Not null here: the view is live and not the scene's, so a creation covers it.
  return CreationOf(viewId)->owner;
}

std::string Room::SetterKey(std::int32_t viewId, const std::string& method) {
  return std::to_string(viewId) + "/" + method;
}

// An estimate, but it must give the same figure when a call is added and when it is erased, or
// `storedBytes` would drift.
std::size_t Room::SizeOf(const BufferedCall& call) {
  std::size_t size = sizeof(BufferedCall) + call.method.size();
  for (const platform::NetValue& value : call.args) {
    const auto* text = std::get_if<std::string>(&value);
    size += sizeof(platform::NetValue) + (text ? text->size() : 0);
  }
  return size;
}

std::size_t Room::SizeOf(const platform::Creation& creation) {
  return sizeof(CreationRecord) + creation.templateName.size();
}

bool Room::Fits(std::size_t calls, std::size_t bytes) const {
  return buffered.size() + creations.size() + calls <= limits.maxCalls && storedBytes + bytes <= limits.maxBytes;
}

// Makes room for one setter call by dropping plain calls first, oldest first, and setters only
// once no plain call is left. With a limit of 3 entries, one object, an old setter and a newer
// plain call, the plain call goes: 1 + 1 + 1 fits.
bool Room::EvictOldestFor(std::size_t bytes) {
  // Not even an empty list of calls would hold it: keep what is there.
  if (creations.size() + 1 > limits.maxCalls || creationBytes + bytes > limits.maxBytes) return false;
  while (!Fits(1, bytes) && !buffered.empty()) {
    auto oldest = std::find_if(buffered.begin(), buffered.end(), [](const BufferedCall& c) { return !c.setter; });
    Erase(oldest == buffered.end() ? buffered.begin() : oldest);
  }
  return Fits(1, bytes);
}

bool Room::Buffer(BufferedCall call) {
  std::string key;
  if (call.setter) {
    key = SetterKey(call.viewId, call.method);
    auto found = setters.find(key);
    // The latest value moves to the end, so replay keeps the order of the last calls.
    if (found != setters.end()) Erase(found->second);
  }
  const std::size_t size = SizeOf(call);
  if (!Fits(1, size) && !(call.setter && EvictOldestFor(size))) return false;
  // Read before the move below, as `size` is, since the call is not to be used afterwards.
  const bool setter = call.setter;
  buffered.push_back(std::move(call));
  storedBytes += size;
  // List iterators stay valid while other calls come and go, so the index can hold one until Erase
  // removes its call.
  if (setter) setters.emplace(std::move(key), std::prev(buffered.end()));
  return true;
}

void Room::Erase(std::list<BufferedCall>::iterator call) {
  auto setter = setters.find(SetterKey(call->viewId, call->method));
  // A plain call may share its view and method with a setter, so the index entry goes only if it
  // points at this very call.
  if (setter != setters.end() && setter->second == call) setters.erase(setter);
  storedBytes -= SizeOf(*call);
  buffered.erase(call);
}

void Room::DropCalls(std::int32_t firstView, std::int32_t count) {
  for (auto it = buffered.begin(); it != buffered.end();) {
    // Taken before Erase, which invalidates the iterator of the call it removes.
    auto next = std::next(it);
    if (it->viewId >= firstView && it->viewId < firstView + count) Erase(it);
    it = next;
  }
}

}  // namespace server
