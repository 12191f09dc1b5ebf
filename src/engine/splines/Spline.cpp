/*
 * Turns a global parameter into a segment and a local parameter, then evaluates that segment as a
 * cubic Bézier built on the fly from its two knots. Arc length is integrated numerically from the
 * same curve's derivative and cached by UpdateLength, so Length is only as fresh as the last such
 * call.
 */
#include "engine/splines/Spline.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

struct Bezier {
  glm::dvec3 p0, p1, p2, p3;

  glm::dvec3 Position(double u) const {
    double v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
  }
  glm::dvec3 Derivative(double u) const {
    double v = 1 - u;
    return 3 * v * v * (p1 - p0) + 6 * v * u * (p2 - p1) + 3 * u * u * (p3 - p2);
  }
};

// Knot tangents are offsets from the knot's position, so the inner control points are position
// plus tangent. Only the first knot's tangentOut and the second's tangentIn shape the segment.
Bezier SegmentCurve(const BezierKnot& from, const BezierKnot& to) {
  return {glm::dvec3(from.position), glm::dvec3(from.position + from.tangentOut), glm::dvec3(to.position + to.tangentIn),
          glm::dvec3(to.position)};
}

// Five-point Gauss-Legendre on each of a segment's pieces: far below a millimetre per hundred
// metres for any cubic that does not fold back on itself within a piece.
constexpr int PiecesPerSegment = 16;
// Nodes lie on [-1, 1] and the weights sum to 2, so both have to be scaled by half a piece's width
// before use.
constexpr double GaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                  0.9061798459386640};
constexpr double GaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                    0.2369268850561891};

}  // namespace

int Spline::SegmentCount() const {
  int count = static_cast<int>(knots.size());
  if (count < 2) return 0;
  // A closed spline has one segment more, from the last knot back to the first.
  return closed ? count : count - 1;
}

SplineSample Spline::Evaluate(float t) const {
  if (knots.empty()) return {Vector3(0.0f), Vector3(0.0f), Vector3(0, 0, 0)};
  int segments = SegmentCount();
  if (segments == 0) return {knots[0].position, knots[0].tangentOut, Math::Up(Math::Euler(knots[0].rotation))};
  float scaled = Math::Clamp01(t) * static_cast<float>(segments);
  // At t = 1, scaled equals the segment count; the min keeps the last segment and leaves u = 1.
  // With three segments, t = 0.5 gives 1.5, hence segment 1 at u = 0.5.
  int segment = std::min(static_cast<int>(std::floor(scaled)), segments - 1);
  return EvaluateSegment(segment, scaled - static_cast<float>(segment));
}

SplineSample Spline::EvaluateSegment(int segment, float u) const {
  const BezierKnot& from = knots[static_cast<size_t>(segment)];
  // The modulo wraps to knot 0 for the closing segment.
  const BezierKnot& to = knots[static_cast<size_t>(segment + 1) % knots.size()];
  Bezier curve = SegmentCurve(from, to);
  Quaternion turn = Math::Slerp(Math::Euler(from.rotation), Math::Euler(to.rotation), u);
  return {Vector3(curve.Position(u)), Vector3(curve.Derivative(u)), Math::Up(turn)};
}

double Spline::SegmentLength(int segment) const {
  Bezier curve = SegmentCurve(knots[static_cast<size_t>(segment)], knots[static_cast<size_t>(segment + 1) % knots.size()]);
  double total = 0;
  // Half the width of a piece in u, 1/32 here: it maps the nodes into the piece around its middle
  // and scales the weights to match.
  constexpr double Half = 0.5 / PiecesPerSegment;
  for (int piece = 0; piece < PiecesPerSegment; ++piece) {
    double middle = (piece + 0.5) / PiecesPerSegment;
    for (int k = 0; k < 5; ++k) total += GaussWeights[k] * Half * glm::length(curve.Derivative(middle + GaussNodes[k] * Half));
  }
  return total;
}

void Spline::UpdateLength() {
  double total = 0;
  for (int segment = 0; segment < SegmentCount(); ++segment) total += SegmentLength(segment);
  // Lengths are summed in double and narrowed once, which keeps rounding from building up over
  // many segments.
  length = static_cast<float>(total);
}

}  // namespace Engine
