#pragma once
// Placement and hierarchy of a GameObject: parent, ordered children, local and world
// position, rotation and scale. World values come from the parent chain and are kept until
// this transform or an ancestor changes, so drawing a still world costs no matrix products.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform;

// Hears when the world placement of the transform it watches changes: a setter given a new
// value, a new parent, or an ancestor that moved. Either side may go first; the link goes with it.
class TransformWatcher {
 public:
  void Watch(Transform& transform);
  void StopWatching();
  const Transform* Watched() const { return watched; }

 protected:
  TransformWatcher() = default;
  // A copy watches nothing until told to.
  TransformWatcher(const TransformWatcher&) {}
  TransformWatcher& operator=(const TransformWatcher&) { return *this; }
  ~TransformWatcher() { StopWatching(); }

  virtual void TransformMoved() = 0;

 private:
  friend class Transform;
  Transform* watched = nullptr;
  TransformWatcher* nextWatcher = nullptr;
};

class Transform final : public Component {
  ENGINE_COMPONENT(Transform, "Engine.Transform")
 public:
  template <class V>
  void Reflect(V&) {}  // placement is read from the object's own keys

  Transform* Parent() const { return parent; }
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t ChildCount() const { return children.size(); }
  Transform* GetChild(size_t index) const { return children[index]; }
  const std::vector<Transform*>& Children() const { return children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  Transform* Root();
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  const Vector3& LocalPosition() const { return localPosition; }
  const Quaternion& LocalRotation() const { return localRotation; }
  const Vector3& LocalScale() const { return localScale; }
  Vector3 LocalEulerAngles() const;
  void SetLocalPosition(const Vector3& value);
  void SetLocalRotation(const Quaternion& value);
  void SetLocalScale(const Vector3& value);
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  Vector3 EulerAngles() const;
  void SetPosition(const Vector3& value);
  void SetRotation(const Quaternion& value);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  void Translate(const Vector3& worldDelta);

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;

  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;

  // Set whenever this transform or an ancestor moved; whoever tracks movement clears it.
  bool hasChanged = true;

  ~Transform() override;

 private:
  friend class Runtime;
  friend class TransformWatcher;
  // World placement as of the last change up the chain.
  struct WorldPlacement {
    Matrix4 localToWorld{1.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 lossyScale{1.0f};
  };
  const WorldPlacement& World() const;
  template <class T>
  void Assign(T& field, const T& value);
  void MarkChanged();

  TransformWatcher* watchers = nullptr;  // linked through nextWatcher

  Transform* parent = nullptr;
  std::vector<Transform*> children;
  Vector3 localPosition{0.0f};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1.0f};
  mutable WorldPlacement world;
  mutable bool worldStale = true;
};

}  // namespace Engine
