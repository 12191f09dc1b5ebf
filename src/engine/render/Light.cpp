/*
 * Keeps enabled lights in a LiveList and derives their direction from the transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"

namespace Engine {

Vector3 Light::Direction() const { return transform().Forward(); }

// When the front light is disabled, the next earliest enabled one takes over.
Light* Light::Main() {
  const auto& lights = LiveList<Light>::All();
  return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

}  // namespace Engine
