#pragma once
// Measures the main spline of the container on its own object at creation and logs it.
#include "engine/core/Component.h"
#include "engine/splines/SplineContainer.h"

namespace Zolta {

class SplineReader : public Engine::Behaviour {
  ENGINE_COMPONENT(SplineReader, "Zolta.SplineReader")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  float Length() const { return length; }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::SplineContainer> spline;
  float length = 0;
};

}  // namespace Zolta
