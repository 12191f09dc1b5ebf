#pragma once
// Spline: cubic Bézier segments through a list of knots, open or closed. The normalised
// parameter t in [0, 1] runs uniformly over the segments (each segment takes an equal share of
// t, whatever its length). The arc length is measured when the knots change, not per call.
#include <vector>

#include "engine/core/Math.h"
#include "engine/splines/BezierKnot.h"

namespace Engine {

// One evaluation: the tangent is the derivative by the segment's own parameter; up is the
// knots' +y, turned smoothly (slerp) from one knot's orientation to the next.
struct SplineSample {
  Vector3 position{0.0f};
  Vector3 tangent{0.0f};
  Vector3 up{0.0f, 1.0f, 0.0f};
};

class Spline {
 public:
  template <class V>
  void Reflect(V& v) {
    v("closed", closed);
    v("knots", knots);
  }

  int SegmentCount() const;
  // t is clamped to [0, 1]. No knots: a zero sample; one knot: that knot.
  SplineSample Evaluate(float t) const;
  // The arc length as last measured by UpdateLength.
  float Length() const { return length; }
  // Measures the arc length again; the container calls it after every change of the knots.
  void UpdateLength();

  bool closed = false;
  std::vector<BezierKnot> knots;

 private:
  SplineSample EvaluateSegment(int segment, float u) const;
  double SegmentLength(int segment) const;

  float length = 0;
};

}  // namespace Engine
