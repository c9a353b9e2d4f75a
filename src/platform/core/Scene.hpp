#pragma once
// The objects of one device: the current scene's tree plus the objects kept across loads.
// Finds, templates, deferred destroys and the Awake/Start bookkeeping live here.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {

class App;
class Clock;
class Log;
class Scheduler;

class Scene {
 public:
  using TemplateFactory = std::function<GameObject&(Scene&)>;

  Scene(App& app, DeviceServices services, const Clock& clock, Scheduler& scheduler, Log& log);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  App& GetApp() const { return app; }
  const DeviceServices& Services() const { return services; }
  const Clock& GetClock() const { return clock; }
  Scheduler& GetScheduler() const { return scheduler; }
  Log& GetLog() const { return log; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; handles read as gone from then on.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void KeepAcrossLoads(GameObject& object);

  void RegisterTemplate(std::string name, TemplateFactory factory);
  bool HasTemplate(std::string_view name) const;
  // Builds the named template's tree; nullptr (and a log line) for an unknown name.
  GameObject* Instantiate(std::string_view templateName);
  GameObject* Instantiate(std::string_view templateName, Vec3 position, Quat rotation);

  // Finds look at active objects unless told otherwise, kept objects included.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
  std::size_t ObjectCount() const;
  std::size_t ComponentCount() const { return live.size(); }

  // Frame phases, called by the device in order.
  void FlushCreated();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  // Destroys everything not kept across loads, at once (a scene change).
  void UnloadForSceneChange();

  // While building (a scene or a template) Awake waits until the whole tree and its values exist.
  void BeginBuild() { ++buildDepth; }
  void EndBuild();

 private:
  friend class GameObject;
  void OnComponentAdded(const std::shared_ptr<Component>& component);
  void Adopt(std::shared_ptr<GameObject> object, GameObject* parent);
  std::shared_ptr<GameObject> Detach(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void AwakePending();
  template <class Visit>
  void VisitAll(bool includeInactive, Visit&& visit) const;

  App& app;
  DeviceServices services;
  const Clock& clock;
  Scheduler& scheduler;
  Log& log;
  std::vector<std::shared_ptr<GameObject>> roots;
  std::vector<Component*> live;
  std::vector<std::weak_ptr<Component>> pending;
  std::vector<Ref<GameObject>> doomedObjects;
  std::vector<std::weak_ptr<Component>> doomedComponents;
  std::map<std::string, TemplateFactory, std::less<>> templates;
  std::uint64_t nextId = 1;
  int buildDepth = 0;
};

template <class Visit>
void Scene::VisitAll(bool includeInactive, Visit&& visit) const {
  for (const std::shared_ptr<GameObject>& root : roots) root->VisitSubtree(includeInactive, visit);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (Component* c : live) {
    if (c->IsDestroyed()) continue;
    if (!includeInactive && !c->GetObject().ActiveInHierarchy()) continue;
    if (T* typed = dynamic_cast<T*>(c)) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (Component* c : live) {
    if (c->IsDestroyed()) continue;
    if (!includeInactive && !c->GetObject().ActiveInHierarchy()) continue;
    if (T* typed = dynamic_cast<T*>(c)) found.push_back(typed);
  }
  return found;
}

}  // namespace platform
