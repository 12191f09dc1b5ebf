/*
 * Turns the contact points Bullet holds after a step into one enter notification per newly
 * touching pair of colliders. Collect groups the points by pair, compares the pairs with the
 * sorted keys in previous and buffers the new ones in enters; Dispatch then tells both sides of
 * each. Collect empties enters when it starts, so Dispatch has to run between two calls or the
 * buffered enters are lost. Only the keys in previous carry knowledge from one step to the next.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// Shapes closer than this begin a contact; Bullet also keeps points a little apart, and
// those only keep an existing contact going, so a resting box does not flicker.
constexpr float TouchDistance = 0.001f;

// The smaller id goes in the high half, so ids (7, 3) and (3, 7) give the same key whichever
// object Bullet lists first.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

// A pending destroy on any ancestor counts too, so a collider under a dying parent hears nothing
// more.
bool StillThere(const Collider& collider) {
  if (!collider.InWorld() || collider.IsDestroyPending()) return false;
  for (const Transform* t = &collider.transform(); t; t = t->Parent())
    if (t->gameObject().IsDestroyPending()) return false;
  return true;
}

Vector3 VelocityOf(const Collider& collider) {
  Rigidbody* body = collider.AttachedRigidbody();
  return body ? body->ContactVelocity() : Vector3(0.0f);
}

void NotifyObject(GameObject& object, Collision* collision, Collider& self, Collider& other) {
  // Handlers may add components; those wait for the next contact.
  const auto& components = object.Components();
  // The count taken here shuts out added components; the second bound covers a list that shrinks
  // while handlers run.
  size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component& component = *components[i];
    if (component.IsDestroyPending()) continue;
    if (collision) component.OnCollisionEnter(*collision);
    else component.OnTriggerEnter(other);
    // The handler just called may have removed either collider, in which case the remaining
    // components are not told.
    if (!StillThere(self) || !StillThere(other)) return;
  }
}

}  // namespace

ContactTracker::ContactTracker() {
  touches.reserve(256);
  touching.reserve(256);
  previous.reserve(256);
  enters.reserve(64);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  touches.clear();
  enters.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) ScanManifold(*dispatcher.getManifoldByIndexInternal(i));

  // TouchFor merges points within one manifold only, so a pair spread over two manifolds appears
  // twice; SeenEarlier lets just its first entry through.
  for (size_t i = 0; i < touches.size(); ++i)
    if (!WasTouching(touches[i].key) && !SeenEarlier(i)) BufferEnter(touches[i]);

  // The keys are replaced only after the loops above, because WasTouching reads previous. Sorting
  // serves both unique here and the binary search in the next step.
  touching.clear();
  for (const Touch& touch : touches) touching.push_back(touch.key);
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  previous.swap(touching);
}

void ContactTracker::ScanManifold(const btPersistentManifold& manifold) {
  const btCollisionObject& objectA = *manifold.getBody0();
  const btCollisionObject& objectB = *manifold.getBody1();
  size_t first = touches.size();
  for (int p = 0; p < manifold.getNumContacts(); ++p) {
    const btManifoldPoint& point = manifold.getContactPoint(p);
    Collider* a = PhysicsWorld::ColliderOf(objectA, point.m_index0);
    Collider* b = PhysicsWorld::ColliderOf(objectB, point.m_index1);
    // A pair without a body on either side is never tracked.
    if (!a || !b || (!a->AttachedRigidbody() && !b->AttachedRigidbody())) continue;
    uint64_t key = PairKey(a->contactId, b->contactId);
    // With a gap of 0.005, a pair that touched in the last step is kept and a new one is ignored;
    // at 0.0005 both count.
    if (point.getDistance() > TouchDistance && !WasTouching(key)) continue;
    Touch& touch = TouchFor(first, key, a, b);
    if (touch.pointCount == Collision::MaxContacts) continue;
    touch.points[touch.pointCount++] = {
        BulletMath::ToEngine((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
        BulletMath::ToEngine(point.m_normalWorldOnB), point.getDistance()};
  }
}

// The returned reference holds only until the next push_back, so ScanManifold fills in the point
// before asking for another touch.
ContactTracker::Touch& ContactTracker::TouchFor(size_t firstOfManifold, uint64_t key, Collider* a, Collider* b) {
  for (size_t i = firstOfManifold; i < touches.size(); ++i)
    if (touches[i].key == key) return touches[i];
  touches.push_back({key, a, b, {}, 0});
  return touches.back();
}

bool ContactTracker::WasTouching(uint64_t key) const {
  return std::binary_search(previous.begin(), previous.end(), key);
}

bool ContactTracker::SeenEarlier(size_t index) const {
  for (size_t i = 0; i < index; ++i)
    if (touches[i].key == touches[index].key) return true;
  return false;
}

// Velocities are read here, before any handler runs, so both sides are told about the same motion
// even if the first one changes it.
void ContactTracker::BufferEnter(const Touch& touch) {
  bool trigger = touch.a->IsTrigger() || touch.b->IsTrigger();
  enters.push_back({touch.a, touch.b, trigger, touch.points, touch.pointCount, VelocityOf(*touch.a), VelocityOf(*touch.b)});
}

void ContactTracker::Dispatch() {
  // Handlers run after the scan, so objects they destroy or deactivate cannot break it.
  for (const Enter& enter : enters) {
    Collider* a = enter.a.Get();
    Collider* b = enter.b.Get();
    if (!a || !b) continue;
    Notify(enter, *a, *b, 1);
    Notify(enter, *b, *a, -1);
  }
}

// Stored normals point from b to a, so a is notified with 1 and b with -1. The velocity flips
// likewise: with A at 2 and B at -1 along an axis, a receives -3 and b receives 3.
void ContactTracker::Notify(const Enter& enter, Collider& self, Collider& other, float normalSign) {
  if (!StillThere(self) || !StillThere(other)) return;
  Collision collision;
  if (!enter.trigger) {
    bool selfIsA = normalSign > 0;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.AttachedRigidbody();
    collision.relativeVelocity = selfIsA ? enter.velocityB - enter.velocityA : enter.velocityA - enter.velocityB;
    collision.contactCount = enter.pointCount;
    for (size_t i = 0; i < enter.pointCount; ++i)
      collision.contacts[i] = {enter.points[i].point, enter.points[i].normal * normalSign, enter.points[i].separation};
  }
  // The null pointer is what makes NotifyObject call OnTriggerEnter instead of OnCollisionEnter.
  Collision* passed = enter.trigger ? nullptr : &collision;
  GameObject& object = self.gameObject();
  NotifyObject(object, passed, self, other);
  Rigidbody* body = self.AttachedRigidbody();
  // A collider on a child object also reports to the object holding its body. Comparing the
  // objects avoids telling one twice, and both colliders are checked again because the first round
  // ran handlers.
  if (body && &body->gameObject() != &object && StillThere(self) && StillThere(other))
    NotifyObject(body->gameObject(), passed, self, other);
}

}  // namespace Engine
