#pragma once
// One knot of a cubic Bézier spline: a point with its two handles, given as offsets from the
// point in the container's frame, and an orientation whose +y is the spline's up there.
#include "engine/core/Math.h"

namespace Engine {

struct BezierKnot {
  Vector3 position{0.0f};
  Vector3 tangentIn{0.0f};
  Vector3 tangentOut{0.0f};
  Vector3 rotation{0.0f};  // Euler degrees

  template <class V>
  void Reflect(V& v) {
    v("position", position);
    v("tangentIn", tangentIn);
    v("tangentOut", tangentOut);
    v("rotation", rotation);
  }
};

}  // namespace Engine
