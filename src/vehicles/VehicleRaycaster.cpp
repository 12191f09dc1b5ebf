/*
 * Casts three probes from one raised origin on each physics step and keeps the latest result of
 * each as a hit record and a collider reference. Awake turns the layer names into the bit mask the
 * casts share, so a change to the names afterwards has no effect until it runs again.
 */
#include "vehicles/VehicleRaycaster.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace Zolta {

void VehicleRaycaster::Awake() {
  layerMask = 0;
  for (const std::string& name : layers) {
    int layer = Engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
      Engine::Log::Warning(fmt::format("{}: no layer named \"{}\"; the probes do not see it", gameObject().Name(), name), this);
      continue;
    }
    // Each layer sets its own bit: layer 3 adds 8.
    layerMask |= 1 << layer;
  }
}

void VehicleRaycaster::Store(bool hit, const Engine::RaycastHit& found, Raycast& ray,
                             Engine::Ref<Engine::Collider>& collider) {
  // The probes share one found record, so a miss stores an empty hit instead of what an earlier
  // probe left there.
  ray.Hit = hit ? found : Engine::RaycastHit{};
  collider = ray.Hit.collider;
}

void VehicleRaycaster::FixedUpdate() {
  const Engine::Transform& placement = transform();
  Engine::Quaternion rotation = placement.Rotation();
  origin = placement.Position() + OriginHeight * Engine::Math::Up(rotation);
  Engine::Vector3 right = Engine::Math::Right(rotation);
  Engine::RaycastHit found;
  // One look-up for the three probes; without a world nothing is hit.
  Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find();
  bool hit = world && world->BoxCast(origin, extents, Engine::Math::Forward(rotation), found, rotation, forwardLength,
                                     layerMask);
  Store(hit, found, forwardRay, forwardCollider);
  hit = world && world->Raycast(origin, -right, found, sideLength, layerMask);
  Store(hit, found, leftRay, leftCollider);
  hit = world && world->Raycast(origin, right, found, sideLength, layerMask);
  Store(hit, found, rightRay, rightCollider);
}

}  // namespace Zolta
