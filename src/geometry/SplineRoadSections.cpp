/*
 * Works out how near the hills come to the road at a given distance by blending each section's
 * target offset with the normal one and keeping the smallest result.
 */
#include "geometry/SplineRoadSections.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace Zolta {

float SplineRoadSections::Smooth(float t) { return t * t * (3 - 2 * t); }

float SplineRoadSections::GetHillOffset(float distanceAlongSpline, bool leftSide, float normalOffset) const {
  float result = normalOffset;
  for (const RoadSection& section : sections) {
    if (leftSide ? !section.affectLeft : !section.affectRight) continue;
    float target = leftSide ? section.leftHillOffset : section.rightHillOffset;
    // Overlapping sections don't add up, and a target beyond normalOffset changes nothing: 12
    // against a normal 8 stays 8.
    result = std::min(result, EvaluateSection(distanceAlongSpline, section, normalOffset, target));
  }
  return result;
}

float SplineRoadSections::EvaluateSection(float distance, const RoadSection& section, float normalOffset,
                                          float targetOffset) {
  const float s = section.startDistance;
  const float e = section.endDistance;
  const float r = section.transitionDistance;
  if (distance < s - r || distance > e + r) return normalOffset;
  if (distance < s) {
    if (r <= 0) return targetOffset;
    // With start 100, transition 15, normal 8 and target 4, distance 92.5 is halfway: k is 0.5 and
    // the offset 6.
    float k = Smooth(Engine::Math::Clamp01((distance - (s - r)) / r));
    return normalOffset + (targetOffset - normalOffset) * k;
  }
  if (distance <= e) return targetOffset;
  if (r <= 0) return normalOffset;
  float k = Smooth(Engine::Math::Clamp01((distance - e) / r));
  return targetOffset + (normalOffset - targetOffset) * k;
}

}  // namespace Zolta
