#pragma once
// Copies an object tree with its components' current field values; references to objects
// inside the copied tree point into the copy, all others stay as they were.
namespace Engine {

class GameObject;
class Transform;

class Cloner {
 public:
  // The copy is not woken; asTemplate makes a template copy (outside every scene).
  static GameObject* Clone(const GameObject& original, Transform* parent, bool asTemplate = false);
};

}  // namespace Engine
