#pragma once
// Draws its object's MeshFilter mesh, tinted by color (times the vertex colours), while
// enabled and active.
#include "engine/core/Component.h"

namespace Engine {

class MeshFilter;

class MeshRenderer : public Behaviour {
  ENGINE_COMPONENT(MeshRenderer, "Engine.MeshRenderer")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("color", color);
  }

  Color color;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
