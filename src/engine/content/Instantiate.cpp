/*
 * Copies a game object through Cloner and wakes the copy, unless the runtime has waking suspended,
 * in which case it is returned unwoken.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/Cloner.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// While a loader builds, the loader wakes everything at the end.
GameObject* Woken(GameObject* copy) {
  Runtime& runtime = Runtime::Current();
  if (!runtime.IsWakeSuspended()) runtime.Wake(*copy);
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Woken(Cloner::Clone(original, parent));
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* copy = Cloner::Clone(original, parent);
  // Placed before waking, so code run by the wake finds the copy already in position.
  copy->transform().SetPositionAndRotation(position, rotation);
  return Woken(copy);
}

}  // namespace Engine
