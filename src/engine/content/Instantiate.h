#pragma once
// Instantiate: a woken copy of a prefab template or a live object (Awake and OnEnable of
// the copy have run when it returns, if it is active; its Start comes before its first Update).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class Transform;

GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(component.gameObject(), parent);
  return copy->template GetComponent<T>();
}

}  // namespace Engine
