#pragma once
// A directional light: it shines along its transform's forward (+z) axis.
#include "engine/core/Component.h"

namespace Engine {

class Light : public Behaviour {
  ENGINE_COMPONENT(Light, "Engine.Light")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("color", color);
    v("intensity", intensity);
  }

  // The direction the light travels, in the world frame.
  Vector3 Direction() const;
  // The first live light, or null; the renderer lights the scene with it.
  static Light* Main();

  Color color;
  float intensity = 1.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
