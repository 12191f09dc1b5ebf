#pragma once
// Stretches of the road that pull the hills beside it closer, with smooth transitions at both
// ends. Distances are metres along the road from its start.
#include <vector>

#include "engine/core/Component.h"

namespace Zolta {

struct RoadSection {
  float startDistance = 100;
  float endDistance = 150;
  float transitionDistance = 15;
  bool affectLeft = true;
  float leftHillOffset = 4;
  bool affectRight = true;
  float rightHillOffset = 4;

  template <class V>
  void Reflect(V& v) {
    v("startDistance", startDistance);
    v("endDistance", endDistance);
    v("transitionDistance", transitionDistance);
    v("affectLeft", affectLeft);
    v("leftHillOffset", leftHillOffset);
    v("affectRight", affectRight);
    v("rightHillOffset", rightHillOffset);
  }
};

class SplineRoadSections : public Engine::Behaviour {
  ENGINE_COMPONENT(SplineRoadSections, "Zolta.SplineRoadSections")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("sections", sections);
  }

  // The hills' distance from the road at that distance along it: the closest that any section
  // affecting the side asks for, never farther than normalOffset.
  float GetHillOffset(float distanceAlongSpline, bool leftSide, float normalOffset) const;
  static float EvaluateSection(float distance, const RoadSection& section, float normalOffset, float targetOffset);
  // t²(3 − 2t).
  static float Smooth(float t);

  std::vector<RoadSection> sections;
};

}  // namespace Zolta
