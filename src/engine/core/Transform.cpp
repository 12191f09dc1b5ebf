/*
 * Keeps a tree of placements, storing local values and working out world ones on demand. Most
 * setters end in Assign, whose MarkChanged flags the whole subtree stale and tells the watchers;
 * the next world read rebuilds the cache in World, parents first. SetParent edits the links on
 * both sides before it reports to the GameObject. Watchers form a linked list through their own
 * fields, which either side can undo.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

// A watcher has a single nextWatcher link, so it must leave its old list before it joins another
// at the head.
void TransformWatcher::Watch(Transform& transform) {
  if (watched == &transform) return;
  StopWatching();
  watched = &transform;
  nextWatcher = transform.watchers;
  transform.watchers = this;
}

void TransformWatcher::StopWatching() {
  if (!watched) return;
  // link addresses whichever pointer leads to this watcher, the head or a neighbour's nextWatcher,
  // so removing the first needs no special case. The walk has no end test: it relies on a watcher
  // with watched set being in that list.
  TransformWatcher** link = &watched->watchers;
  while (*link != this) link = &(*link)->nextWatcher;
  *link = nextWatcher;
  watched = nullptr;
  nextWatcher = nullptr;
}

// Each StopWatching moves the head on, so the loop ends with no watcher still pointing at the
// dying transform.
Transform::~Transform() {
  while (watchers) watchers->StopWatching();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Refusing a descendant as parent keeps the tree free of cycles, without which Root, IsChildOf
  // and World would not finish.
  if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  // World values and activity are read before the links change; afterwards they would follow from
  // the new parent.
  Vector3 position = Position();
  Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();
  bool wasActive = gameObject().ActiveInHierarchy();
  Transform* oldParent = parent;
  if (oldParent) std::erase(oldParent->children, this);
  parent = newParent;
  if (parent) parent->children.push_back(this);
  MarkChanged();  // the world placement is stale from here, whatever the parent hooks read
  gameObject().OnParentChanged(oldParent);
  if (worldPositionStays) {
    SetPositionAndRotation(position, rotation);
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
    // Divides axis by axis: a world scale of 2 under a parent scale of 4 is stored as 0.5. The
    // field is written without Assign, hence the MarkChanged that follows.
    localScale = scale / glm::max(parentScale, Vector3(1e-6f));
    MarkChanged();
  }
  // Under an inactive parent the object goes inactive too (and back).
  gameObject().ActivationChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent) return gameObject().RootIndex();
  auto it = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) {
    gameObject().SetRootIndex(index);
    return;
  }
  std::vector<Transform*>& list = parent->children;
  // Taken out first, so the index counts among the other siblings and may equal their number,
  // which appends. Moving A to 1 in A, B, C gives B, A, C.
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Under a parent, the clamp in SetSiblingIndex turns this large number into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return t;
}

// Walks one path part at a time. An empty path gives this transform, empty parts and "." are
// skipped, and ".." above a root gives null. The first child with a matching name is taken with no
// return to try a later namesake.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      current = current->parent;
      continue;
    }
    const Transform* next = nullptr;
    for (const Transform* child : current->children) {
      if (child->gameObject().Name() == part) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t == ancestor) return true;
  return false;
}

Vector3 Transform::LocalEulerAngles() const { return Math::EulerAngles(localRotation); }

// Setting what is already there moves nothing, and tells no one. Bits, not ==: a zero that
// changes sign is still stored, as it always was.
template <class T>
void Transform::Assign(T& field, const T& value) {
  if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
  field = value;
  MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& value) { Assign(localPosition, value); }

void Transform::SetLocalRotation(const Quaternion& value) { Assign(localRotation, glm::normalize(value)); }

void Transform::SetLocalScale(const Vector3& value) { Assign(localScale, value); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

// A root's world placement is its local one, with no matrix to build: the matrix's last column
// is the position plus zeros, and adding zero turns a -0 into +0 just as that product does.
Vector3 Transform::Position() const { return parent ? Vector3(World().localToWorld[3]) : localPosition + Vector3(0.0f); }

Quaternion Transform::Rotation() const { return parent ? World().rotation : localRotation; }

Vector3 Transform::LossyScale() const { return World().lossyScale; }

Vector3 Transform::EulerAngles() const { return Math::EulerAngles(Rotation()); }

void Transform::SetPosition(const Vector3& value) {
  Assign(localPosition, parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
  // World rotation is the parent's times the local one, so the parent's inverse goes on the left.
  Assign(localRotation, glm::normalize(parent ? glm::inverse(parent->Rotation()) * value : value));
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

// Made of two separate changes, so watchers can be told twice, the first time with the new
// position and the old rotation.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }

Vector3 Transform::Forward() const { return Math::Forward(Rotation()); }
Vector3 Transform::Right() const { return Math::Right(Rotation()); }
Vector3 Transform::Up() const { return Math::Up(Rotation()); }

Matrix4 Transform::LocalToWorldMatrix() const { return World().localToWorld; }

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(World().localToWorld * Vector4(local, 1.0f));
}

// Recursion brings the point into the parent's space first, then undoes this transform's
// translation, rotation and scale, the reverse of the order World applies them. Unrotated at x = 3
// with scale 2, x = 7 becomes (7 - 3) / 2 = 2. An axis scaled to zero divides by 1 instead.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 scale = glm::mix(localScale, Vector3(1.0f), glm::equal(localScale, Vector3(0.0f)));
  return glm::inverse(localRotation) * (p - localPosition) / scale;
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

const Transform::WorldPlacement& Transform::World() const {
  if (!worldStale) return world;
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(Matrix4(1.0f), localScale);
  if (parent) {
    const WorldPlacement& above = parent->World();
    // The scale is a plain product per axis, so it leaves out the skew that a rotated child of an
    // unevenly scaled parent has in the matrix.
    world = {above.localToWorld * local, above.rotation * localRotation, above.lossyScale * localScale};
  } else {
    world = {local, localRotation, localScale};
  }
  worldStale = false;
  return world;
}

// Descends even where the subtree is already stale, because watchers there must hear of each
// change. The stale flag is set before the calls, so a watcher that reads the world placement gets
// a rebuilt one. nextWatcher is read after TransformMoved returns, so a watcher must not unlink
// itself or watch another transform from inside that call.
void Transform::MarkChanged() {
  hasChanged = true;
  worldStale = true;
  for (TransformWatcher* watcher = watchers; watcher; watcher = watcher->nextWatcher) watcher->TransformMoved();
  for (Transform* child : children) child->MarkChanged();
}

}  // namespace Engine
