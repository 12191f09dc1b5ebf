#pragma once
// A scene object: name, layer, active flag, a Transform (always the first component) and an
// ordered list of components. Objects are created and destroyed through the Runtime.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ExactCast.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class Runtime;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  const char* TypeName() const override { return "Engine.GameObject"; }

  Transform& transform() const { return *transformComponent; }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  // Activation wakes components on first activation; deactivation disables them and stops
  // their coroutines.
  void SetActive(bool value);
  Scene* GetScene() const;
  // A prefab template: never woken, never updated, only copied.
  bool IsTemplate() const { return isTemplate; }

  template <class T>
  T* AddComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    AddComponent(std::move(component));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (!c->destroyed)
        if (T* t = ExactCast<T, Component>(*c)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components)
      if (!c->destroyed)
        if (T* t = ExactCast<T, Component>(*c)) out.push_back(t);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
      if (t->gameObject().ActiveInHierarchy())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }
  // This object and its descendants, depth first in hierarchy order.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (Transform* child : transform().Children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }

  // Path of names from the root, "/Player/Model".
  std::string Path() const;

 private:
  friend class Runtime;
  friend class Transform;
  void OnParentChanged(Transform* oldParent);
  // Wakes or disables the subtree when its activity in the hierarchy changed.
  void ActivationChanged(bool wasActive);
  int RootIndex() const;
  void SetRootIndex(int index);

  std::vector<std::unique_ptr<Component>> components;
  Transform* transformComponent;
  Scene* scene = nullptr;  // set on roots; children take their root's
  int layer = 0;
  bool activeSelf = true;
  bool isTemplate = false;
  size_t runtimeIndex = 0;  // position in the Runtime's object list
};

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  owner->GetComponents(out);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner->GetComponentInParent<T>();
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  owner->GetComponentsInChildren(out, includeInactive);
}

}  // namespace Engine
