#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

GameObject::GameObject(std::string objectName) {
  name = std::move(objectName);
  auto t = std::make_unique<Transform>();
  transformComponent = t.get();
  t->owner = this;
  components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = transformComponent; t; t = t->Parent())
    if (!t->gameObject().activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf == value) return;
  bool wasActive = ActiveInHierarchy();
  activeSelf = value;
  ActivationChanged(wasActive);
}

void GameObject::ActivationChanged(bool wasActive) {
  if (isTemplate || !Runtime::Exists() || ActiveInHierarchy() == wasActive) return;
  Runtime& runtime = Runtime::Current();
  if (runtime.IsWakeSuspended()) return;
  if (!wasActive) {
    runtime.Wake(*this);
    return;
  }
  // Deactivation: every live component of the subtree goes off, depth first, and every
  // behaviour's coroutines stop (a disabled behaviour's too: only disabling lets them run).
  // The walk borrows a kept list, so deactivations in a run (pool returns) do not allocate;
  // a walk started by a handler of this one finds it taken and makes its own.
  static std::vector<Component*> kept;
  std::vector<Component*> subtree;
  subtree.swap(kept);
  GetComponentsInChildren(subtree, true);
  for (Component* c : subtree) {
    c->RefreshLive();
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) runtime.Coroutines().StopAll(behaviour);
  }
  subtree.clear();
  if (subtree.capacity() > kept.capacity()) kept.swap(subtree);
}

Scene* GameObject::GetScene() const {
  const Transform* root = transformComponent;
  while (root->Parent()) root = root->Parent();
  return root->gameObject().scene;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner = this;
  components.push_back(std::move(component));
  if (!isTemplate && Runtime::Exists() && !Runtime::Current().IsWakeSuspended() && ActiveInHierarchy())
    Runtime::Current().WakeComponent(*raw);
  return raw;
}

std::string GameObject::Path() const {
  std::string path;
  for (const Transform* t = transformComponent; t; t = t->Parent()) path = "/" + t->gameObject().Name() + path;
  return path;
}

void GameObject::OnParentChanged(Transform* oldParent) {
  if (isTemplate) return;  // templates stay out of every scene, whoever their parent is
  Scene* home = oldParent ? oldParent->gameObject().GetScene() : scene;
  if (!oldParent && scene) std::erase(scene->roots, this);
  if (transformComponent->Parent()) {
    scene = nullptr;
    return;
  }
  scene = home ? home : &Runtime::Current().ActiveScene();
  scene->roots.push_back(this);
}

int GameObject::RootIndex() const {
  if (!scene) return 0;
  auto it = std::find(scene->roots.begin(), scene->roots.end(), this);
  return static_cast<int>(it - scene->roots.begin());
}

void GameObject::SetRootIndex(int index) {
  if (!scene) return;
  std::erase(scene->roots, this);
  index = std::clamp(index, 0, static_cast<int>(scene->roots.size()));
  scene->roots.insert(scene->roots.begin() + index, this);
}

}  // namespace Engine
