/*
 * Keeps the tree links and the component list, and searches both by type. Ownership runs downwards
 * through shared pointers, while parent links are plain pointers. The searches are built from two
 * pieces: GetComponent tests one object's components with dynamic_cast, and VisitSubtree walks an
 * object and its descendants, parents before children. Scene is a friend and writes the private
 * links and flags itself when it creates, moves or destroys objects.
 */
#pragma once
// A named, tagged object in the scene tree with a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace platform {

class App;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string newTag) { tag = std::move(newTag); }
  bool CompareTag(std::string_view other) const { return tag == other; }
  std::uint64_t Id() const { return id; }

  // Shown and hidden: an inactive object and all its children get no calls and are not drawn.
  bool ActiveSelf() const { return active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool on);
  bool IsDestroyed() const { return destroyed; }

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  Scene& GetScene() const { return scene; }
  App& GetApp() const;
  // Needs an object already owned by a shared_ptr, as Scene::CreateObject makes it; inside the
  // constructor the handle would be empty.
  Ref<GameObject> Handle() { return Ref<GameObject>(weak_from_this()); }

  GameObject* Parent() const { return parent; }
  // Moves this object under another (nullptr: to the scene root), keeping its world pose.
  void SetParent(GameObject* newParent, bool keepWorldPose = true);
  const std::vector<std::shared_ptr<GameObject>>& Children() const { return children; }
  // A direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(std::string_view path) const;
  // The first object of this subtree (this one included) with the name.
  GameObject* FindDescendant(std::string_view childName);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false);
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
  template <class T>
  T* GetComponentInParent();
  const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

 private:
  friend class Scene;
  void Register(const std::shared_ptr<Component>& component);
  template <class Visit>
  void VisitSubtree(bool includeInactive, Visit&& visit);

  Scene& scene;
  std::string name;
  std::string tag = "Untagged";
  // Stays 0 until Scene::CreateObject gives the object its number, counted up from 1.
  std::uint64_t id = 0;
  bool active = true;
  // Set by Scene::DestroyNow only after the children and components have been destroyed, so their
  // OnDestroy still finds this object undestroyed.
  bool destroyed = false;
  // Read by the scene change on root objects only; children share the fate of their root.
  bool keptAcrossLoads = false;
  Transform transform{*this};
  // Not an owner; nullptr for a root object.
  GameObject* parent = nullptr;
  std::vector<std::shared_ptr<GameObject>> children;
  std::vector<std::shared_ptr<Component>> components;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *component;
  // Outside a build, Awake runs inside this call if the object is active, so values the caller
  // sets on the returned reference come after it. Between BeginBuild and EndBuild, Awake waits and
  // sees them.
  Register(component);
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const std::shared_ptr<Component>& c : components) {
    // A destroyed component can stay in the list until FlushDestroyed removes it, so it is skipped
    // here.
    if (c->IsDestroyed()) continue;
    // The cast also matches classes derived from T, so asking for a base class gives the first
    // component of that kind in the order they were added.
    if (T* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const std::shared_ptr<Component>& c : components) {
    if (c->IsDestroyed()) continue;
    if (T* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class Visit>
void GameObject::VisitSubtree(bool includeInactive, Visit&& visit) {
  // An inactive object hides its whole branch, even children that are active themselves. Ancestors
  // of the starting object are not looked at.
  if (destroyed || (!includeInactive && !active)) return;
  visit(*this);
  // This walks the live list, so a visitor must not add, remove or move children.
  for (const std::shared_ptr<GameObject>& child : children) child->VisitSubtree(includeInactive, visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) {
  T* found = nullptr;
  VisitSubtree(includeInactive, [&](GameObject& o) {
    // The walk goes on after a match; the test keeps the first one, and this object's own
    // components come before its children's.
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) {
  std::vector<T*> found;
  VisitSubtree(includeInactive, [&](GameObject& o) {
    for (T* c : o.GetComponents<T>()) found.push_back(c);
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() {
  // The search begins with this object itself and takes inactive parents into account too.
  for (GameObject* o = this; o; o = o->parent) {
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace platform
