/*
 * Looks layers up in the PhysicsWorld that Find returns; without one, names give -1 and masks stay
 * 0.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->NameToLayer(name) : -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // Layers 0 and 3 give 1 | 8 = 9.
    if (layer >= 0) mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

}  // namespace Engine
