/*
 * Owns the object tree through shared pointers in roots and in each parent's children, and takes
 * components from creation to destruction. A new component enters both live, which the update
 * phases walk, and pending, which it leaves once started or gone. Awake runs as soon as no build
 * is open, Start in FlushCreated, and updates reach started components only. Destroy merely queues
 * weak handles; FlushDestroyed later runs OnDestroy, stops routines and drops the owning pointers.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Scheduler.hpp"

namespace platform {

Scene::Scene(App& app, DeviceServices services, const Clock& clock, Scheduler& scheduler, Log& log)
    : app(app), services(services), clock(clock), scheduler(scheduler), log(log) {}

Scene::~Scene() {
  // Tear down without notices: the device is going away, so nobody is left to hear them.
  live.clear();
  roots.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->id = nextId++;
  // Taken before the move empties the pointer; the tree then owns the object and keeps the
  // reference valid.
  GameObject& ref = *object;
  Adopt(std::move(object), parent);
  return ref;
}

void Scene::Adopt(std::shared_ptr<GameObject> object, GameObject* parent) {
  object->parent = parent;
  if (parent) {
    parent->children.push_back(std::move(object));
  } else {
    roots.push_back(std::move(object));
  }
}

std::shared_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& siblings = object.parent ? object.parent->children : roots;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
  if (it == siblings.end()) return nullptr;
  // Moved out before the erase, so the object outlives its slot and the caller decides when it
  // dies.
  std::shared_ptr<GameObject> held = std::move(*it);
  siblings.erase(it);
  object.parent = nullptr;
  return held;
}

void Scene::Destroy(GameObject& object) { doomedObjects.push_back(object.Handle()); }

void Scene::Destroy(Component& component) { doomedComponents.push_back(component.weak_from_this()); }

void Scene::KeepAcrossLoads(GameObject& object) {
  // UnloadForSceneChange tests the flag on roots only, so a kept child would still go down with
  // its parent.
  if (object.parent) object.SetParent(nullptr);
  object.keptAcrossLoads = true;
}

void Scene::RegisterTemplate(std::string name, TemplateFactory factory) {
  templates[std::move(name)] = std::move(factory);
}

bool Scene::HasTemplate(std::string_view name) const { return templates.find(name) != templates.end(); }

GameObject* Scene::Instantiate(std::string_view templateName) {
  auto it = templates.find(templateName);
  if (it == templates.end()) {
    log.Error("no template named \"" + std::string(templateName) + "\"");
    return nullptr;
  }
  BeginBuild();
  GameObject& made = it->second(*this);
  EndBuild();
  return &made;
}

GameObject* Scene::Instantiate(std::string_view templateName, Vec3 position, Quat rotation) {
  // This outer build holds Awake back until the pose is set: depth goes 1, 2 inside the nested
  // call, back to 1, and reaches 0 only at the EndBuild below.
  BeginBuild();
  GameObject* made = Instantiate(templateName);
  if (made) {
    made->GetTransform().SetPosition(position);
    made->GetTransform().SetRotation(rotation);
  }
  EndBuild();
  return made;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  GameObject* found = nullptr;
  VisitAll(includeInactive, [&](GameObject& o) {
    // The walk cannot stop early, so testing found keeps the first match rather than the last.
    if (!found && o.Name() == name) found = &o;
  });
  return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitAll(false, [&](GameObject& o) {
    if (!found && o.CompareTag(tag)) found = &o;
  });
  return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  VisitAll(false, [&](GameObject& o) {
    if (o.CompareTag(tag)) found.push_back(&o);
  });
  return found;
}

std::vector<GameObject*> Scene::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> found;
  VisitAll(includeInactive, [&](GameObject& o) { found.push_back(&o); });
  return found;
}

std::size_t Scene::ObjectCount() const { return AllObjects(true).size(); }

void Scene::OnComponentAdded(const std::shared_ptr<Component>& component) {
  live.push_back(component.get());
  pending.push_back(component);
  if (buildDepth == 0) AwakePending();
}

void Scene::EndBuild() {
  // Each call must pair with one BeginBuild; only the outermost, bringing the depth to 0, wakes
  // the waiting components.
  if (--buildDepth == 0) AwakePending();
}

void Scene::AwakePending() {
  if (buildDepth > 0) return;
  // Awake may add components; index the list so those join the same pass.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    std::shared_ptr<Component> c = pending[i].lock();
    // Components of inactive objects are skipped but stay in pending, so a later pass wakes them
    // once their object is active.
    if (!c || c->destroyed || c->awoken || !c->owner->ActiveInHierarchy()) continue;
    // Set before the call, because an Awake that adds a component re-enters this function and
    // would otherwise wake this one again.
    c->awoken = true;
    c->Awake();
  }
}

void Scene::FlushCreated() {
  AwakePending();
  // Iterates over a copy, since Start may add components and grow pending. Those can wake at once
  // but get their Start in the next flush.
  const std::vector<std::weak_ptr<Component>> waiting = pending;
  for (const std::weak_ptr<Component>& weak : waiting) {
    std::shared_ptr<Component> c = weak.lock();
    if (!c || c->destroyed || !c->awoken || c->started || !c->IsActiveAndEnabled()) continue;
    c->started = true;
    c->Start();
  }
  std::erase_if(pending, [](const std::weak_ptr<Component>& weak) {
    std::shared_ptr<Component> c = weak.lock();
    return !c || c->destroyed || c->started;
  });
}

void Scene::RunUpdate() {
  // Components added during this phase are not in the snapshot: they start next frame.
  const std::vector<Component*> snapshot = live;
  for (Component* c : snapshot) {
    if (c->started && c->IsActiveAndEnabled()) c->Update();
  }
}

void Scene::RunLateUpdate() {
  const std::vector<Component*> snapshot = live;
  for (Component* c : snapshot) {
    if (c->started && c->IsActiveAndEnabled()) c->LateUpdate();
  }
}

void Scene::DestroyComponentNow(Component& component) {
  if (component.destroyed) return;
  component.destroyed = true;
  // A component that never woke gets no OnDestroy, so the two calls stay paired.
  if (component.awoken) component.OnDestroy();
  scheduler.StopOwnedBy(component);
  // live does not own its components, so the pointer must leave it before the component is freed.
  std::erase(live, &component);
}

void Scene::DestroyNow(GameObject& object) {
  if (object.destroyed) return;
  // Children go first, and from a copy, because each one's Detach erases it from object.children.
  for (const std::shared_ptr<GameObject>& child : std::vector(object.children)) DestroyNow(*child);
  for (const std::shared_ptr<Component>& c : std::vector(object.components)) DestroyComponentNow(*c);
  object.destroyed = true;
  // Dropping the last owner makes every handle to the object and its components read as gone.
  std::shared_ptr<GameObject> held = Detach(object);
}

void Scene::FlushDestroyed() {
  // OnDestroy may ask for more destroys; keep going until the lists are empty.
  while (!doomedObjects.empty() || !doomedComponents.empty()) {
    // Emptying the lists first lets OnDestroy queue more without disturbing these loops; the next
    // round takes them.
    const auto objects = std::exchange(doomedObjects, {});
    const auto components = std::exchange(doomedComponents, {});
    for (const Ref<GameObject>& o : objects) {
      if (GameObject* object = o.Get()) DestroyNow(*object);
    }
    for (const std::weak_ptr<Component>& weak : components) {
      // Already null if the component went with its object above, provided nothing else holds it;
      // otherwise the destroyed flag prevents a second OnDestroy.
      std::shared_ptr<Component> c = weak.lock();
      if (!c) continue;
      DestroyComponentNow(*c);
      std::erase(c->owner->components, c);
    }
  }
}

void Scene::UnloadForSceneChange() {
  for (const std::shared_ptr<GameObject>& root : std::vector(roots)) {
    if (!root->keptAcrossLoads) DestroyNow(*root);
  }
  doomedObjects.clear();
  doomedComponents.clear();
  FlushDestroyed();
}

}  // namespace platform
