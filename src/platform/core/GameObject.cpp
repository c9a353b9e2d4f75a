/*
 * Answers questions about an object's place in the tree and changes that place. Activity is
 * decided by walking up the parents, name lookups by walking down the children. A change of parent
 * goes through the scene's Detach and Adopt, because the owning pointer sits in the parent's or
 * the scene's list.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene(scene), name(std::move(name)) {}

GameObject::~GameObject() = default;

App& GameObject::GetApp() const { return scene.GetApp(); }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent) {
    if (!o->active || o->destroyed) return false;
  }
  return true;
}

void GameObject::SetActive(bool on) {
  if (active == on) return;
  active = on;
  // Components that waited for their object to show get their Awake now.
  if (on) scene.AwakePending();
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
  if (newParent == parent) return;
  for (GameObject* p = newParent; p; p = p->parent) {
    if (p == this) return;  // would make a cycle
  }
  // The world pose is read before the move, while the old parent still applies.
  const Vec3 worldPosition = transform.Position();
  const Quat worldRotation = transform.Rotation();
  // Between the two lists this pointer keeps the object alive.
  std::shared_ptr<GameObject> self = scene.Detach(*this);
  scene.Adopt(std::move(self), newParent);
  if (keepWorldPose) {
    transform.SetPosition(worldPosition);
    transform.SetRotation(worldRotation);
  }
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const std::shared_ptr<GameObject>& child : children) {
    if (child->destroyed || child->name != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // For "Body/Arm" this looks for "Arm" in a child named "Body"; if that fails, the loop goes on
    // to the next child of the same name.
    if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view childName) {
  GameObject* found = nullptr;
  VisitSubtree(true, [&](GameObject& o) {
    // The visit cannot be stopped early, so the test on found keeps the first match.
    if (!found && o.name == childName) found = &o;
  });
  return found;
}

void GameObject::Register(const std::shared_ptr<Component>& component) {
  // The owner must be set before the scene is told, since the scene may run Awake at once and
  // reads the owner to do so.
  component->owner = this;
  components.push_back(component);
  scene.OnComponentAdded(component);
}

}  // namespace platform
